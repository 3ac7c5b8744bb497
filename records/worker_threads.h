// How many threads a batch conversion starts when not told: one a
// processor, at most MaxWorkerThreads. gridwise-cli's -j and the module's
// threads=None both take it from here.
#pragma once

#include <algorithm>
#include <thread>

namespace gridwise::records {

// More threads gain little, and each of gridwise-cli's holds chunks of work
// in memory: eight keep its whole run under 64 MiB for any input.
inline constexpr unsigned MaxWorkerThreads = 8;

// The most threads one may ask for: gridwise-cli's -j (which runs at most
// MaxWorkerThreads of them) and the module's threads=.
inline constexpr unsigned MaxAskedThreads = 64;

// One thread a processor (one where the count is unknown), at most
// MaxWorkerThreads.
[[nodiscard]] inline unsigned DefaultWorkerThreads() noexcept {
  return std::clamp(std::thread::hardware_concurrency(), 1u, MaxWorkerThreads);
}

}  // namespace gridwise::records
