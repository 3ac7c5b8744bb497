// Any bytes as the batch converter's input: the line block reader hands out
// exactly one line per line end (and one for a last line without one, none
// for a byte-order mark at the start), never a line end inside a line, and
// every line converts to a row, a message, a comment or a blank, which the
// CSV and GeoJSON writers write.
//
// Everything that does not depend on the input is made once: the settings,
// the writers and their buffer. Making them for every input (two writers, a
// 4 KiB buffer that the address sanitizer fills) cost more than the lines
// themselves. Each line is converted with one set
// of settings, which the first byte picks, and written by one of the two
// writers in turn: three conversions and two writers for every line made
// each run three times slower without reaching anything new.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "records/convert/line_converter.h"
#include "records/read/csv_records.h"
#include "records/read/line_blocks.h"
#include "records/convert/messages.h"
#include "records/write/row_writer.h"

using namespace gridwise;
using namespace gridwise::records;

namespace {

void CheckRow(const ConvertedLine& row) {
  switch (row.kind) {
    case ConvertedLine::Kind::Blank:
      return;
    case ConvertedLine::Kind::Comment:
      if (row.comment.find('#') == std::string_view::npos) std::abort();
      return;
    case ConvertedLine::Kind::Failed:
      if (row.problem == PositionStatus::Ok || ProblemMessage(row.problem, row.problemDetail).empty())
        std::abort();
      return;
    case ConvertedLine::Kind::Converted:
      if (row.inGrid && (std::strlen(row.gridRef) != row.gridRefLength || row.gridRefLength < 6 ||
                         row.gridRefLength > 14))
        std::abort();
      return;
  }
}

// Lines after these are read but not converted: every line converts on its
// own, so more lines in one input reach nothing new, and a long input would
// cost a conversion for each of its lines.
constexpr std::size_t ConvertedLines = 16;

struct Fixture {
  ConvertSettings latLong, eastNorth, gis;
  OutputSettings csv, geoJson;
  OutputBuffer rows{OutputBuffer::InMemory, 1 << 12};
  std::unique_ptr<RowWriter> csvWriter, geoJsonWriter;

  Fixture() {
    eastNorth.input = InputKind::EastNorth;
    // Every option of the GIS kind at once: GPS positions through OSTN15,
    // longitude first, a short reference and squares; and the window's grid
    // with the Helmert for the plain eastings/northings.
    gis.conversion.datum = gridwise::Datum::Etrs89;
    eastNorth.conversion = {gridwise::Datum::Etrs89, gridwise::DatumTransform::Helmert,
                            gridwise::GridModel::Window};
    gis.longitudeFirst = true;
    // Each row's WGS84 position too, as a GeoJSON run asks for its geometry.
    latLong.gpsPosition = gis.gpsPosition = true;
    gis.gridDigits = 3;
    gis.squareCentre = gis.lettersNameSquare = true;
    csv.format = OutputFormat::Csv;
    csv.angles = AngleForm::Dms;
    csv.squareColumn = true;
    geoJson.format = OutputFormat::GeoJson;
    geoJson.angles = AngleForm::Dm;
    csvWriter = MakeRowWriter(rows, csv);
    geoJsonWriter = MakeRowWriter(rows, geoJson);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  // The first byte picks a small longest-line length, so cut lines are met,
  // and the settings.
  const std::size_t maxLine = 1 + data[0] % 64;
  const ConvertSettings* const settingsOf[] = {&fixture.latLong, &fixture.eastNorth, &fixture.gis,
                                               &fixture.gis};
  const ConvertSettings& settings = *settingsOf[data[0] / 64];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string_view text = input.substr(ByteOrderMarkLength(input));
  std::size_t expectedLines = 0;
  for (char c : text) expectedLines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++expectedLines;

  OutputBuffer& rows = fixture.rows;
  LineBlockReader reader(ReadFromMemory(input), {}, maxLine, 1 + data[0] % 7);
  LineBlock block;
  std::size_t lines = 0;
  LineBlockResult result;
  while ((result = reader.Next(block)) == LineBlockResult::Block ||
         result == LineBlockResult::TooLong) {
    if (block.firstLine != lines + 1) std::abort();
    if (result == LineBlockResult::TooLong) {
      ++lines;
      continue;
    }
    LineSplitter splitter(block.bytes);
    std::string_view line;
    std::size_t inBlock = 0;
    for (; splitter.Next(line); ++inBlock) {
      ++lines;
      if (line.find('\n') != std::string_view::npos) std::abort();
      if (line.size() > maxLine) std::abort();
      if (lines > ConvertedLines) continue;
      ConvertedLine row;
      ConvertReading(ClassifyLine(line, settings), settings, row);
      CheckRow(row);
      rows.Clear();
      const std::string message = LineMessage(row, settings.longitudeFirst);
      RowWriter& writer = lines % 2 ? *fixture.csvWriter : *fixture.geoJsonWriter;
      writer.Row(row, message, lines);
    }
    if (inBlock != block.lineCount) std::abort();
  }
  // UTF-16 text is refused before any line is handed out.
  if (result == LineBlockResult::Utf16) {
    if (lines != 0 || reader.Utf16() != Utf16Of(input)) std::abort();
    return 0;
  }
  if (result != LineBlockResult::End || lines != expectedLines) std::abort();
  return 0;
}
