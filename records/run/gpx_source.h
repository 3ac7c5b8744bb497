// A GPX file as a source: its points read whole and held (a file that is not
// well-formed gives no rows at all), then handed out as chunks of points,
// their positions as the numbers the reader made of them.
#pragma once

#include <string_view>

#include "records/read/gpx_records.h"
#include "records/read/read_function.h"
#include "records/run/source.h"

namespace gridwise::records {

// Points in a chunk: about as much output as a chunk of lines.
inline constexpr std::size_t GpxChunkPoints = 1024;

class GpxSource final : public Source {
 public:
  // firstInRun: nothing stands before it in the output, so that GPX output
  // can begin with its metadata.
  GpxSource(std::string_view name, ReadFunction read, const ConvertSettings& settings,
            const OutputSettings& output, bool firstInRun);
  SourceResult Fill(Chunk& chunk) override;

 private:
  SourceResult ReadAll();

  std::string_view name_;
  ReadFunction read_;
  const OutputSettings& output_;
  TableInput table_;
  GpxRecords points_;
  bool firstInRun_;
  bool read_whole_ = false;
  std::size_t next_ = 0;  // the first point not handed out
};

}  // namespace gridwise::records
