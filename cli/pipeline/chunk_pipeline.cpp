#include "cli/pipeline/chunk_pipeline.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "records/read/line_blocks.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs
namespace {

// What the chunks in flight beyond the oldest may weigh (Chunk::Weight: their
// input, and a wide table's fields): a few chunks of long lines, where most
// chunks hold 64 KiB.
constexpr std::size_t MaxWeightInFlight = 4 << 20;

}  // namespace

ChunkPipeline::ChunkPipeline(unsigned workers, Finished finished, ThreadStarter start,
                             Converter convert)
    : finished_(std::move(finished)), start_(start), convert_(convert), requested_(workers) {
  // Reserved now, so that handing a chunk back for reuse never allocates:
  // at most workers + 2 are in flight and one more is being filled.
  free_.reserve(workers + 3);
  threads_.reserve(workers);
}

void ChunkPipeline::StartWorkers() {
  started_ = true;
  for (unsigned i = 0; i < requested_; ++i) {
    try {
      // The chunk this worker will convert first, with room for its input:
      // a thread whose work cannot be held is not worth starting.
      std::unique_ptr<Slot> slot = NewSlot();
      slot->chunk->input.reserve(LineBlockBytes);
      free_.push_back(std::move(slot));
      threads_.push_back(start_([this] { Work(); }));
    } catch (const std::system_error&) {
      break;  // out of threads: run with those made so far
    } catch (const std::bad_alloc&) {
      break;  // out of memory for another thread or its chunk: likewise
    }
  }
  {
    std::lock_guard lock(mutex_);
    workers_ = static_cast<unsigned>(threads_.size());
  }
  // One chunk for each worker, one more waiting, and one being filled.
  maxInFlight_ = threads_.size() + 2;
}

ChunkPipeline::~ChunkPipeline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  for (std::thread& t : threads_) t.join();
  // Slots still in flight after an early stop (output failed, or memory ran
  // out on the calling thread) go to free_, which owns them and frees them
  // with the pipeline.
  for (Slot* slot : inFlight_) free_.emplace_back(slot);
}

unsigned ChunkPipeline::Workers() {
  std::lock_guard lock(mutex_);
  return workers_;
}

std::unique_ptr<ChunkPipeline::Slot> ChunkPipeline::NewSlot() {
  auto slot = std::make_unique<Slot>();
  slot->chunk = std::make_unique<Chunk>();
  return slot;
}

Chunk& ChunkPipeline::Acquire() {
  while (!filling_) {
    {
      std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        filling_ = std::move(free_.back());
        free_.pop_back();
        break;
      }
    }
    try {
      filling_ = NewSlot();
    } catch (const std::bad_alloc&) {
      // No memory for another chunk: go on with as many as there are, the
      // oldest of which is about to be free.
      if (inFlight_.empty()) throw;
      maxInFlight_ = inFlight_.size();
      FinishOldest();
    }
  }
  return *filling_->chunk;
}

void ChunkPipeline::Submit() {
  std::unique_ptr<Slot> slot = std::move(filling_);
  if (!slot) return;
  slot->taken = slot->done = slot->convertHere = false;
  // A chunk that alone outweighs what may be in flight (a record of a very
  // wide table) is converted here in its turn, while no other is: memory as
  // on one thread.
  if (slot->chunk->Weight() > MaxWeightInFlight) {
    Drain();
    return FinishHere(std::move(slot), true);
  }
  if (!started_) StartWorkers();
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (workers_ > 0) {
      try {
        inFlight_.push_back(slot.get());
        try {
          waiting_.push_back(slot.get());
        } catch (const std::bad_alloc&) {
          inFlight_.pop_back();
          throw;
        }
        queued = true;
      } catch (const std::bad_alloc&) {
        // Not even room to queue it: convert it here, in its turn.
      }
    }
  }
  if (!queued) {
    Drain();  // the chunks before it go first
    return FinishHere(std::move(slot), true);
  }
  weightInFlight_ += slot->chunk->Weight();
  slot.release();  // owned by inFlight_ until it is finished
  workReady_.notify_one();
  while (inFlight_.size() >= maxInFlight_ ||
         (inFlight_.size() > 1 && weightInFlight_ > MaxWeightInFlight))
    FinishOldest();
}

void ChunkPipeline::Drain() {
  while (!inFlight_.empty()) FinishOldest();
}

bool ChunkPipeline::NoWorkerHoldsAChunk() const {
  return std::all_of(inFlight_.begin(), inFlight_.end(),
                     [](const Slot* slot) { return slot->done || !slot->taken; });
}

void ChunkPipeline::Abandon() noexcept {
  std::unique_lock lock(mutex_);
  waiting_.clear();  // no worker takes these now
  chunkDone_.wait(lock, [this] { return NoWorkerHoldsAChunk(); });
  for (Slot* slot : inFlight_) free_.emplace_back(slot);  // within the room reserved
  inFlight_.clear();
  weightInFlight_ = 0;
}

void ChunkPipeline::FinishOldest() {
  std::unique_ptr<Slot> slot;
  bool convertHere = false;
  {
    std::unique_lock lock(mutex_);
    chunkDone_.wait(lock, [this] { return inFlight_.front()->done || workers_ == 0; });
    Slot* oldest = inFlight_.front();
    if (!oldest->done)  // no worker is left to take it from the queue
      waiting_.erase(std::find(waiting_.begin(), waiting_.end(), oldest));
    inFlight_.pop_front();
    slot.reset(oldest);
    convertHere = !oldest->done || oldest->convertHere;
  }
  weightInFlight_ -= slot->chunk->Weight();
  FinishHere(std::move(slot), convertHere);
}

void ChunkPipeline::FinishHere(std::unique_ptr<Slot> slot, bool convert) {
  if (convert) {
    slot->chunk->ClearResult();
    try {
      convert_(*slot->chunk);
    } catch (const std::bad_alloc&) {
      slot->chunk->ClearResult();
      try {
        if (!StopWorkersAndDropRows()) throw;
        convert_(*slot->chunk);
      } catch (const std::bad_alloc&) {
        // This chunk's rows cannot be written, so none after it may be: the
        // chunks in flight are dropped, and the slot goes with the exception.
        Abandon();
        throw;
      }
    }
  }
  finished_(*slot->chunk);
  std::lock_guard lock(mutex_);
  free_.push_back(std::move(slot));
}

bool ChunkPipeline::StopWorkersAndDropRows() noexcept {
  std::unique_lock lock(mutex_);
  bool gaveUp = workers_ > 0;
  retiring_ = true;
  workReady_.notify_all();
  chunkDone_.wait(lock, [this] { return NoWorkerHoldsAChunk(); });
  workers_ = 0;  // the chunks still waiting are converted here, in their turn
  // Chunks kept for reuse go too: from now on one is filled and converted at
  // a time.
  gaveUp = gaveUp || !free_.empty();
  free_.clear();
  for (Slot* slot : inFlight_) {
    if (slot->done && !slot->convertHere) {
      slot->chunk->ClearResult();
      slot->convertHere = true;
      gaveUp = true;
    }
  }
  return gaveUp;
}

void ChunkPipeline::Work() {
  for (;;) {
    Slot* slot = nullptr;
    {
      std::unique_lock lock(mutex_);
      workReady_.wait(lock, [this] { return stopping_ || retiring_ || !waiting_.empty(); });
      // Stopping: what is left is not wanted. Retiring: it is converted by
      // the calling thread.
      if (stopping_ || retiring_ || waiting_.empty()) return;
      slot = waiting_.front();
      waiting_.pop_front();
      slot->taken = true;
    }
    bool outOfMemory = false;
    try {
      convert_(*slot->chunk);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;  // the calling thread converts it again, in its turn
      slot->chunk->ClearResult();
    }
    {
      std::lock_guard lock(mutex_);
      slot->done = true;
      slot->convertHere = outOfMemory;
      if (outOfMemory) --workers_;  // one thread fewer: memory is short
    }
    chunkDone_.notify_all();
    if (outOfMemory) return;
  }
}

}  // namespace gridwise::cli
