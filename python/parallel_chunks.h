// Splits [0, count) into contiguous chunks, one per thread, and keeps the
// lowest-indexed problem any chunk reports. Each element is computed alone,
// so the result is the same for any number of threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "python/batch_convert.h"

namespace gridwise::python {

// Below this many elements a chunk is not worth a thread of its own.
inline constexpr std::size_t MinChunk = 16384;

// work(begin, end) converts [begin, end) and returns its first problem.
template <typename Work>
FirstProblem RunInChunks(std::size_t count, unsigned threads, const Work& work) {
  const std::size_t useful = std::max<std::size_t>(1, count / MinChunk);
  const std::size_t chunks = std::clamp<std::size_t>(threads, 1, useful);
  if (chunks == 1) return work(std::size_t{0}, count);

  std::vector<FirstProblem> found(chunks);
  std::vector<std::thread> pool;
  pool.reserve(chunks - 1);
  const std::size_t step = (count + chunks - 1) / chunks;
  for (std::size_t c = 1; c < chunks; ++c) {
    const std::size_t begin = std::min(count, c * step), end = std::min(count, begin + step);
    pool.emplace_back([&, c, begin, end] { found[c] = work(begin, end); });
  }
  found[0] = work(std::size_t{0}, std::min(count, step));
  for (std::thread& t : pool) t.join();
  for (const FirstProblem& f : found)  // chunks in index order: the first one found wins
    if (f.status != PositionStatus::Ok) return f;
  return {};
}

}  // namespace gridwise::python
