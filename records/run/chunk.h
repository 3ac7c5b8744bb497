// A run of input lines converted as one piece of work, on any thread; its
// output and diagnostics are written in input order by the batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/convert/line_converter.h"
#include "records/convert/table_row.h"
#include "records/write/output_buffer.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

// A table being converted: how its rows are read and written. Outlives the
// chunks of its rows.
struct TableInput {
  TableRowRule rule;
  TableLayout layout;
};

struct Chunk {
  // Input: the lines, each ending in '\n'; a line cut as too long is kept as
  // an empty line whose index is listed in tooLong.
  std::string input;
  std::vector<std::uint32_t> tooLong;
  std::uint32_t lineCount = 0;
  std::string_view inputName;         // for diagnostics; outlives the chunk's use
  unsigned long long firstLine = 0;   // number of the first line in its input

  // Table rows instead of lines (when table is set): input holds whole
  // records from line firstLine, cut where a record ends.
  const TableInput* table = nullptr;
  bool tableHeader = false;       // the table's header record goes first
  bool tableTooLong = false;      // a record at firstLine was skipped as too long
  // GPX points, written as records: each record's line in the GPX file, and
  // the message of a point whose position could not be read, by record.
  std::vector<unsigned long> recordLines;
  std::vector<std::string> recordMessages;

  // Result.
  static constexpr std::size_t OutputBytes = 1 << 17;  // room the output starts with
  OutputBuffer output{OutputBuffer::InMemory, OutputBytes};
  std::string diagnostics;  // "gridwise-cli: NAME:LINE: MESSAGE\n" lines
  bool someLineFailed = false;

  // Full enough to hand to a worker: large enough that handing over costs
  // little, small enough that the chunks in flight take little memory. The
  // line count bounds the output too: a row is at most about 700 bytes
  // (two numbers near 1e308 written out in full), plus twice the input for
  // comment lines quoted in CSV, so a chunk's output stays under about 1 MiB
  // however short its lines, and under 3 MiB with one line of 1 MiB.
  static constexpr std::size_t TargetBytes = 1 << 16;
  static constexpr std::uint32_t TargetLines = 1024;
  bool Full() const noexcept { return input.size() >= TargetBytes || lineCount >= TargetLines; }

  void AddLine(std::string_view text, bool cutTooLong);
  void Reset(std::string_view name, unsigned long long first);
  // Gives back the memory of a chunk that held long lines, once written:
  // chunks kept for reuse stay small.
  void Shrink();
};

// Chunk::TargetBytes for tables: a row of a few bytes can give some hundred
// (two numbers near 1e308 written out), so a table's chunk holds less input
// to keep its output near that of a chunk of lines (under about 1 MiB).
inline constexpr std::size_t TableChunkBytes = 1 << 14;

// Converts every line of the chunk into chunk.output (rows in the form of
// output) and chunk.diagnostics.
void ConvertChunk(Chunk& chunk, const ConvertSettings& settings, const OutputSettings& output);

}  // namespace gridwise::records
