// Fresh output arrays have no memory behind them until first written: each
// page then costs a fault. Asking for a stretch of pages at once costs one
// system call instead (Linux 5.14 and later); elsewhere, or when the kernel
// refuses, the first writes fault the pages in as before. The contents are
// not touched either way.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gridwise::python {

// Faults in, for writing, the pages lying wholly inside [begin, begin + bytes).
inline void FaultInForWriting(void* begin, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)begin;
  (void)bytes;
#endif
}

}  // namespace gridwise::python
