#include "cli/pipeline/chunk_pipeline.h"

#include <system_error>

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs
namespace {

// Input held by the chunks in flight beyond the oldest: a few chunks of long
// lines, where most chunks hold 64 KiB.
constexpr std::size_t MaxInputInFlight = 4 << 20;

}  // namespace

ChunkPipeline::ChunkPipeline(unsigned workers, Finished finished, ThreadStarter start)
    : finished_(std::move(finished)) {
  for (unsigned i = 0; i < workers; ++i) {
    try {
      threads_.push_back(start([this] { Work(); }));
    } catch (const std::system_error&) {
      break;  // out of threads or memory: run with those made so far
    }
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
  // Slots still in flight after an early stop (output failed) go to free_,
  // which owns them and frees them with the pipeline.
  for (Slot* slot : inFlight_) free_.emplace_back(slot);
}

Chunk& ChunkPipeline::Acquire() {
  if (!filling_) {
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      filling_ = std::move(free_.back());
      free_.pop_back();
    }
  }
  if (!filling_) {
    filling_ = std::make_unique<Slot>();
    filling_->chunk = std::make_unique<Chunk>();
  }
  return *filling_->chunk;
}

void ChunkPipeline::Submit() {
  Slot* slot = filling_.release();
  if (!slot) return;
  if (threads_.empty()) {
    records::ConvertChunk(*slot->chunk);
    finished_(*slot->chunk);
    free_.emplace_back(slot);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    slot->done = false;
    inFlight_.push_back(slot);
    waiting_.push_back(slot);
  }
  inputInFlight_ += slot->chunk->input.size();
  workReady_.notify_one();
  while (inFlight_.size() >= maxInFlight_ ||
         (inFlight_.size() > 1 && inputInFlight_ > MaxInputInFlight))
    FinishOldest();
}

void ChunkPipeline::Drain() {
  while (!inFlight_.empty()) FinishOldest();
}

void ChunkPipeline::FinishOldest() {
  Slot* slot = nullptr;
  {
    std::unique_lock lock(mutex_);
    chunkDone_.wait(lock, [this] { return inFlight_.front()->done; });
    slot = inFlight_.front();
    inFlight_.pop_front();
  }
  inputInFlight_ -= slot->chunk->input.size();
  finished_(*slot->chunk);
  std::lock_guard lock(mutex_);
  free_.emplace_back(slot);
}

void ChunkPipeline::Work() {
  for (;;) {
    Slot* slot = nullptr;
    {
      std::unique_lock lock(mutex_);
      workReady_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and nothing left to do
      slot = waiting_.front();
      waiting_.pop_front();
    }
    records::ConvertChunk(*slot->chunk);
    {
      std::lock_guard lock(mutex_);
      slot->done = true;
    }
    chunkDone_.notify_all();
  }
}

}  // namespace gridwise::cli
