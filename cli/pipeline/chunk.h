// A run of input lines converted as one piece of work, on any thread; its
// output and diagnostics are written in input order by the batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert/line_converter.h"
#include "cli/write/output_buffer.h"
#include "cli/write/row_writer.h"

namespace gridwise::cli {

struct Chunk {
  // Input: the lines, each ending in '\n'; a line cut as too long is kept as
  // an empty line whose index is listed in tooLong.
  std::string input;
  std::vector<std::uint32_t> tooLong;
  std::uint32_t lineCount = 0;
  std::string_view inputName;         // for diagnostics; outlives the chunk's use
  unsigned long long firstLine = 0;   // number of the first line in its input

  // Result.
  OutputBuffer output{OutputBuffer::InMemory, 1 << 17};
  std::string diagnostics;  // "gridwise-cli: NAME:LINE: MESSAGE\n" lines
  bool someLineFailed = false;

  // Full enough to hand to a worker: large enough that handing over costs
  // little, small enough that the chunks in flight take little memory.
  static constexpr std::size_t TargetBytes = 1 << 16;
  bool Full() const noexcept { return input.size() >= TargetBytes; }

  void AddLine(std::string_view text, bool cutTooLong);
  void Reset(std::string_view name, unsigned long long first);
};

// Converts every line of the chunk into chunk.output (rows in the form of
// output) and chunk.diagnostics.
void ConvertChunk(Chunk& chunk, const ConvertSettings& settings, const OutputSettings& output);

}  // namespace gridwise::cli
