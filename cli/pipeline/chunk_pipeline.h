// Converts chunks on worker threads and hands them back in the order they
// were submitted, with a bounded number in flight so memory stays bounded:
// at most workers + 2 chunks exist at once, and beyond the first, those in
// flight weigh at most MaxWeightInFlight between them (Chunk::Weight: their
// input, and the fields of a wide table's records; a chunk's output is at
// most about twice its input plus 1 MiB). A chunk heavier than that alone is
// converted on the calling thread, once those before it are done.
//
// When threads or memory run short the pipeline goes on with less, and the
// output stays the same. The workers start at the first Submit, once the
// run's reader holds its memory, each only after the chunk it will work on
// could be allocated; a thread that cannot be started is done without; a
// worker that runs out of memory hands its chunk back unconverted and stops,
// and the chunk is converted on the calling thread in its turn; a chunk that
// cannot be allocated lowers the number in flight to those that could. When
// the calling thread itself runs short on the oldest chunk, every worker
// stops and the rows of the later chunks are dropped (they are converted
// again, here, in their turn), and it tries once more. Only when that fails
// too does std::bad_alloc leave Submit or Drain: every chunk before that one
// has gone to `finished`, and none after it will.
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
  // Starts one worker thread running work; throws std::system_error (or
  // std::bad_alloc) when the system has no thread to give, as std::thread does.
  using ThreadStarter = std::thread (*)(std::function<void()> work);
  static std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }
  // Converts a chunk: records::ConvertChunk, or a stand-in in the tests.
  using Converter = void (*)(Chunk& chunk);

  // workers == 0 converts each chunk on the calling thread at Submit.
  // finished receives each converted chunk, in submission order, on the
  // calling thread. No thread starts before the first Submit.
  ChunkPipeline(unsigned workers, Finished finished, ThreadStarter start = StartThread,
                Converter convert = records::ConvertChunk);
  ~ChunkPipeline();
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  Chunk& Acquire() override;
  // May first wait for the oldest chunk in flight and pass it to `finished`.
  void Submit() override;
  void Drain() override;
  void Abandon() noexcept override;

  // Worker threads still converting (for the tests).
  unsigned Workers();

 private:
  struct Slot {
    std::unique_ptr<Chunk> chunk;
    bool taken = false;        // a worker has it
    bool done = false;
    bool convertHere = false;  // its rows were not made, or were dropped
  };
  void StartWorkers();
  // Every chunk in flight is done or untaken (mutex_ held).
  bool NoWorkerHoldsAChunk() const;
  // Stops the workers once each has finished its chunk and drops the rows of
  // the chunks in flight; false when there was nothing to give up.
  bool StopWorkersAndDropRows() noexcept;
  void Work();
  void FinishOldest();
  // Converts on the calling thread and passes on; the slot is kept for reuse.
  void FinishHere(std::unique_ptr<Slot> slot, bool convert);
  std::unique_ptr<Slot> NewSlot();

  Finished finished_;
  ThreadStarter start_;
  Converter convert_;
  unsigned requested_;             // workers asked for
  bool started_ = false;
  std::size_t maxInFlight_ = 2;
  std::size_t weightInFlight_ = 0;  // Chunk::Weight of the chunks in flight

  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable chunkDone_;
  std::deque<Slot*> inFlight_;       // submission order
  std::deque<Slot*> waiting_;        // not yet taken by a worker
  std::vector<std::unique_ptr<Slot>> free_;
  std::unique_ptr<Slot> filling_;
  unsigned workers_ = 0;             // worker threads still taking chunks
  bool retiring_ = false;            // the workers take no more chunks
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace gridwise::cli
