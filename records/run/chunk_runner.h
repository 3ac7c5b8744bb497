// Runs chunks: fills, converts and hands each back in the order they were
// submitted. The batch works through this, so the same sources, converter
// and writers run on worker threads (gridwise-cli's ChunkPipeline) or on the
// calling thread (InlineRunner: the web page has no threads).
#pragma once

#include <functional>

#include "records/run/chunk.h"

namespace gridwise::records {

class ChunkRunner {
 public:
  // Receives each converted chunk, in submission order, on the thread that
  // submits.
  using Finished = std::function<void(Chunk&)>;

  virtual ~ChunkRunner() = default;
  // A chunk to fill (Reset it first), owned by the runner; the same one
  // until it is submitted.
  virtual Chunk& Acquire() = 0;
  // Hands the acquired chunk over; may first pass earlier ones to Finished.
  virtual void Submit() = 0;
  // Passes every chunk still in flight to Finished.
  virtual void Drain() = 0;
  // Drops every chunk still in flight unwritten, once no thread is converting
  // any of them (memory ran out: the source they point into is going).
  virtual void Abandon() noexcept {}
};

// Converts each chunk at Submit, on the calling thread.
class InlineRunner final : public ChunkRunner {
 public:
  explicit InlineRunner(Finished finished) : finished_(std::move(finished)) {}
  Chunk& Acquire() override { return chunk_; }
  void Submit() override {
    ConvertChunk(chunk_);
    finished_(chunk_);
  }
  void Drain() override {}

 private:
  Finished finished_;
  Chunk chunk_;
};

}  // namespace gridwise::records
