#include "cli/pipeline/chunk_pipeline.h"

namespace gridwise::cli {

ChunkPipeline::ChunkPipeline(unsigned workers, ConvertSettings settings, OutputSettings output,
                             std::function<void(Chunk&)> finished)
    : settings_(std::move(settings)),
      output_(output),
      finished_(std::move(finished)),
      maxInFlight_(2 * static_cast<std::size_t>(workers) + 2) {
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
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
    ConvertChunk(*slot->chunk, settings_, output_);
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
  workReady_.notify_one();
  while (inFlight_.size() >= maxInFlight_) FinishOldest();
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
    ConvertChunk(*slot->chunk, settings_, output_);
    {
      std::lock_guard lock(mutex_);
      slot->done = true;
    }
    chunkDone_.notify_all();
  }
}

}  // namespace gridwise::cli
