// A run of input records converted as one piece of work, on any thread: the
// records as their source read them (whole lines, whole table records, or
// GPX points), how to read and write them, and the rows and diagnostics they
// give, which the batch writes in input order.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "records/convert/line_converter.h"
#include "records/convert/table_row.h"
#include "records/read/gpx_records.h"
#include "records/write/output_buffer.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

// A table being converted: how its rows are read and written. Outlives the
// chunks of its rows.
struct TableInput {
  TableRowRule rule;
  TableLayout layout;
};

enum class ChunkKind {
  Lines,  // input: whole lines, the last one perhaps without its line end
  Table,  // input: whole records of table->rule.dialect
  Gpx,    // points: GPX points, written as rows of GpxColumns
};

// The columns a GPX point's row holds: its kind (wpt, rtept, trkpt), its own
// texts, the number and name of its route or track and its segment number,
// and its position as lat and lon.
inline constexpr std::string_view GpxColumns[] = {
    "kind",  "name",       "time",    "ele", "desc", "route", "route_name",
    "track", "track_name", "segment", "lat", "lon"};

struct Chunk {
  // What to convert.
  ChunkKind kind = ChunkKind::Lines;
  const ConvertSettings* settings = nullptr;  // Lines (a table's are its rule's)
  const OutputSettings* outputSettings = nullptr;
  std::string_view inputName;                 // for diagnostics; outlives the chunk's use
  unsigned long long firstLine = 0;           // the first record's line in its input
  std::string input;
  // One record at firstLine was longer than its reader keeps: skipped, and
  // the chunk holds only its message (input and points are empty).
  bool tooLong = false;
  const TableInput* table = nullptr;  // Table and Gpx
  bool tableHeader = false;           // the table's header record goes first
  // Gpx: the points, held by their source until the chunk is written.
  const GpxRecords* gpx = nullptr;
  std::size_t gpxBegin = 0, gpxEnd = 0;
  bool gpxMetadata = false;  // the file's metadata goes first (see GpxSource)

  // Result.
  static constexpr std::size_t OutputBytes = 1 << 17;  // room the output starts with
  OutputBuffer output{OutputBuffer::InMemory, OutputBytes};
  std::string diagnostics;  // "gridwise-cli: NAME:LINE: MESSAGE\n" lines
  bool someLineFailed = false;
  unsigned long long records = 0;  // input records (lines, rows, points) converted

  // The memory its conversion takes, about, beyond its output: its input,
  // and for a table, 48 bytes a field of the record being converted (each
  // field's place as read and as passed on). A record of a very wide table
  // outweighs its bytes many times over: 512,000 empty fields are 0.5 MiB
  // of commas and 24 MiB of places.
  [[nodiscard]] std::size_t Weight() const noexcept {
    const std::size_t fields = kind == ChunkKind::Table && table ? table->rule.headerFields : 0;
    return input.size() + 48 * fields;
  }

  // Empties the chunk for another use. A chunk that held long lines gives
  // back its memory, so chunks kept for reuse stay small.
  void Reset();
  // Drops the result alone, so that the chunk can be converted again (on
  // another thread, after memory ran short on the first).
  void ClearResult() noexcept;
};

// Converts every record of the chunk into chunk.output and chunk.diagnostics.
void ConvertChunk(Chunk& chunk);

}  // namespace gridwise::records
