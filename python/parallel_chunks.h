// Splits [0, count) into contiguous chunks, one per thread, and keeps the
// lowest-indexed problem any chunk reports. Each element is computed alone,
// so the result is the same for any number of threads.
//
// Threads the system will not give (std::thread's std::system_error, or
// std::bad_alloc for its stack) are done without: their chunks run on the
// calling thread. A std::bad_alloc inside a chunk reaches the caller, as
// MemoryError in Python, once every thread has been joined.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <system_error>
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
  std::vector<std::exception_ptr> failed(chunks);
  const std::size_t step = (count + chunks - 1) / chunks;
  const auto run = [&](std::size_t c) {
    const std::size_t begin = std::min(count, c * step), end = std::min(count, begin + step);
    try {
      found[c] = work(begin, end);
    } catch (...) {
      failed[c] = std::current_exception();  // thrown again on the calling thread
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(chunks - 1);
  std::size_t started = 1;  // chunks 1..started-1 have a thread
  for (; started < chunks; ++started) {
    try {
      pool.emplace_back(run, started);
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  run(0);
  for (std::size_t c = started; c < chunks; ++c) run(c);
  for (std::thread& t : pool) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
  for (const FirstProblem& f : found)  // chunks in index order: the first one found wins
    if (f.status != PositionStatus::Ok) return f;
  return {};
}

}  // namespace gridwise::python
