// Where a batch's records come from: one input (lines, a CSV/TSV table or a
// GPX file) read once, handed out as chunks of whole records.
#pragma once

#include <string>

#include "records/run/chunk.h"

namespace gridwise::records {

enum class SourceResult {
  Chunk,    // the chunk holds records to convert
  Pause,    // nothing to hand out until more input comes, and waiting for it
            // may take a while: answer everything handed out so far first
  End,      // the input is exhausted
  Trouble,  // the input cannot be read on (Trouble() says why); nothing more comes
};

class Source {
 public:
  virtual ~Source() = default;
  // Fills a chunk that was Reset; the chunk's settings and name are set too.
  virtual SourceResult Fill(Chunk& chunk) = 0;
  // After SourceResult::Trouble: what went wrong, for the diagnostics.
  const std::string& Trouble() const noexcept { return trouble_; }

 protected:
  SourceResult Fail(std::string message) {
    trouble_ = std::move(message);
    return SourceResult::Trouble;
  }

 private:
  std::string trouble_;
};

}  // namespace gridwise::records
