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

#if defined(__linux__)
// Gives the kernel advice on the pages of pageSize bytes lying wholly inside
// [begin, begin + bytes); the part pages at either end are left alone.
inline void AdviseWholePages(void* begin, std::size_t bytes, std::uintptr_t pageSize,
                             int advice) noexcept {
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t last = (start + bytes) & ~(pageSize - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}
#endif

// Faults in, for writing, the pages lying wholly inside [begin, begin + bytes).
inline void FaultInForWriting([[maybe_unused]] void* begin,
                              [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  AdviseWholePages(begin, bytes, page, MADV_POPULATE_WRITE);
#endif
}

// Asks the kernel to back the 2 MiB-aligned stretches lying wholly inside
// [begin, begin + bytes) with huge pages, before anything is written there.
// Large fresh arrays come straight from mmap; with transparent huge pages in
// "madvise" mode each first write would otherwise fault a 4 KiB page, and
// threads filling one array contend on its address space for every fault.
// A huge page is one fault for 512 of them. Harmless when the kernel has no
// huge pages to give: the pages then come 4 KiB at a time as before.
inline void AdviseHugePages([[maybe_unused]] void* begin,
                            [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;  // x86-64 and arm64 (4 KiB base pages)
  AdviseWholePages(begin, bytes, huge, MADV_HUGEPAGE);
#endif
}

}  // namespace gridwise::python
