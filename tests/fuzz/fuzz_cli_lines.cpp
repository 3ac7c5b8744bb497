// Any bytes as the batch converter's input: the line reader hands out exactly
// one line per line end (and one for a last line without one), never a line
// end inside a line, and every line converts to a row, a message, a comment
// or a blank, which the CSV and GeoJSON writers write.
//
// Everything that does not depend on the input is made once: the input
// file (a memfd truncated and rewritten for each input), the settings, the
// writers and their buffer. Making them for every input (a memfd_create and
// close, two writers, a 4 KiB buffer that the address sanitizer fills)
// cost more than the lines themselves. Each line is converted with one set
// of settings, which the first byte picks, and written by one of the two
// writers in turn: three conversions and two writers for every line made
// each run three times slower without reaching anything new.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "records/convert/line_converter.h"
#include "records/read/line_reader.h"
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
  int fd = memfd_create("fuzz-input", 0);
  ConvertSettings latLong, eastNorth, gis;
  OutputSettings csv, geoJson;
  OutputBuffer rows{OutputBuffer::InMemory, 1 << 12};
  std::unique_ptr<RowWriter> csvWriter, geoJsonWriter;

  Fixture() {
    if (fd < 0) std::abort();
    eastNorth.input = InputKind::EastNorth;
    // Every option of the GIS kind at once: GPS positions through OSTN15,
    // longitude first, a short reference and squares; and the window's grid
    // with the Helmert for the plain eastings/northings.
    gis.conversion.datum = gridwise::Datum::Etrs89;
    eastNorth.conversion = {gridwise::Datum::Etrs89, gridwise::DatumTransform::Helmert,
                            gridwise::GridModel::Window};
    gis.longitudeFirst = true;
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

  // The input as the file's whole content, read from its start.
  void Load(std::string_view input) const {
    if (ftruncate(fd, 0) != 0) std::abort();
    if (!input.empty() &&
        pwrite(fd, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size()))
      std::abort();
    if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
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
  fixture.Load(input);

  std::size_t expectedLines = 0;
  for (char c : input) expectedLines += c == '\n';
  if (!input.empty() && input.back() != '\n') ++expectedLines;

  OutputBuffer& rows = fixture.rows;
  LineReader reader(fixture.fd, maxLine);
  Line line;
  std::size_t lines = 0;
  ReadResult result;
  while ((result = reader.Next(line)) == ReadResult::Line) {
    ++lines;
    if (line.text.find('\n') != std::string_view::npos) std::abort();
    if (line.text.size() > maxLine) std::abort();
    if (line.tooLong || lines > ConvertedLines) continue;
    ConvertedLine row;
    ConvertLine(line.text, settings, row);
    CheckRow(row);
    rows.Clear();
    const std::string message = LineMessage(row, settings.longitudeFirst);
    RowWriter& writer = lines % 2 ? *fixture.csvWriter : *fixture.geoJsonWriter;
    writer.Row(row, message, lines);
  }
  if (result != ReadResult::End || lines != expectedLines) std::abort();
  return 0;
}
