// Lines as a source: blocks of whole lines, each line found once, by the
// worker that converts it.
#pragma once

#include <functional>
#include <string_view>

#include "records/read/line_blocks.h"
#include "records/run/source.h"

namespace gridwise::records {

class LineSource final : public Source {
 public:
  // wouldWait: as LineBlockReader takes it (unset for files and memory).
  LineSource(std::string_view name, ReadFunction read, std::function<bool()> wouldWait,
             const ConvertSettings& settings, const OutputSettings& output);
  SourceResult Fill(Chunk& chunk) override;

 private:
  std::string_view name_;
  LineBlockReader reader_;
  const ConvertSettings& settings_;
  const OutputSettings& output_;
};

}  // namespace gridwise::records
