// Converts chunks on worker threads and hands them back in the order they
// were submitted, with a bounded number in flight so memory stays bounded:
// at most workers + 2 chunks exist at once, and beyond the first, those in
// flight hold at most MaxInputInFlight bytes of input between them (a chunk's
// output is at most about twice its input plus 1 MiB).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "records/run/chunk_runner.h"

namespace gridwise::cli {

using records::Chunk;

class ChunkPipeline final : public records::ChunkRunner {
 public:
  // Starts one worker thread running work; throws std::system_error when the
  // system has no thread to give, as std::thread does.
  using ThreadStarter = std::thread (*)(std::function<void()> work);
  static std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

  // workers == 0 converts each chunk on the calling thread at Submit. When
  // a thread cannot be created the pipeline runs with those it has, or on
  // the calling thread; the output is the same. finished receives each
  // converted chunk, in submission order, on the calling thread.
  ChunkPipeline(unsigned workers, Finished finished, ThreadStarter start = StartThread);
  ~ChunkPipeline();
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  Chunk& Acquire() override;
  // May first wait for the oldest chunk in flight and pass it to `finished`.
  void Submit() override;
  void Drain() override;

 private:
  void Work();
  void FinishOldest();

  Finished finished_;
  std::size_t maxInFlight_;
  std::size_t inputInFlight_ = 0;  // bytes of input in the chunks in flight

  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable chunkDone_;
  struct Slot {
    std::unique_ptr<Chunk> chunk;
    bool done = false;
  };
  std::deque<Slot*> inFlight_;       // submission order
  std::deque<Slot*> waiting_;        // not yet taken by a worker
  std::vector<std::unique_ptr<Slot>> free_;
  std::unique_ptr<Slot> filling_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace gridwise::cli
