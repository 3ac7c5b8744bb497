/*
 * Writes converted lines as rows of separated columns: TsvWriter uses a tab, and derived writers
 * pass another separator and may override PutText to guard free text. Begin writes the column
 * names the settings choose. Row writes a blank row, a comment, a failed line's message, or the
 * figures. Figures go straight into space reserved for the longest row, but the angle, sun and
 * square columns go through Append, so the reserved pointer is committed first and reserved again
 * when needed.
 */
#include "cli/write/row_writer.h"

#include <charconv>
#include <cstring>

#include "cli/write/fixed_format.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view OutsideGridText = "Outside grid";
constexpr std::string_view MissingText = "-";

// Grid reference and four numbers, with room for the longest finite doubles.
constexpr std::size_t MaxFiguresRow = 4 * (FixedTextCapacity + 1) + 32;

char* Put(char* p, std::string_view text) noexcept {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

}  // namespace

void TsvWriter::Begin() {
  if (!settings_.header) return;
  const char s = separator_;
  out_.Append("grid_reference");
  for (std::string_view name : {"easting", "northing", "latitude", "longitude"}) {
    out_.Append(s);
    out_.Append(name);
  }
  if (settings_.sunColumns) {
    out_.Append(s);
    out_.Append("sunrise_ut");
    out_.Append(s);
    out_.Append("sunset_ut");
  }
  if (settings_.squareColumn) {
    out_.Append(s);
    out_.Append("square_m");
  }
  out_.Append('\n');
}

// Angles in forms other than plain numbers come as text from AngleColumnTexts, kept in members
// across rows, and pass through PutText like any other free text.
void TsvWriter::PutAngles(const ConvertedLine& line) {
  AngleColumnTexts(line.latitude, line.longitude, settings_.angles, settings_.latin1,
                   latitudeText_, longitudeText_);
  PutText(latitudeText_);
  out_.Append(separator_);
  PutText(longitudeText_);
}

// lineNumber is not used here; a TSV row does not name its line.
void TsvWriter::Row(const ConvertedLine& line, std::string_view message,
                    unsigned long long /*lineNumber*/) {
  switch (line.kind) {
    case ConvertedLine::Kind::Blank:
      out_.Append('\n');
      return;
    case ConvertedLine::Kind::Comment:
      // As it stands in TSV; one quoted field in CSV, so that a comma or a
      // quote in it cannot split or swallow records.
      PutText(line.comment);
      out_.Append('\n');
      return;
    case ConvertedLine::Kind::Failed:
      PutText(message);
      out_.Append('\n');
      return;
    case ConvertedLine::Kind::Converted:
      break;
  }
  const char s = separator_;
  char* p = out_.Reserve(MaxFiguresRow);
  if (line.inGrid) {
    // All of the reference's buffer, a constant size, then the part it fills.
    std::memcpy(p, line.gridRef, GridRefTextSize);
    p += line.gridRefLength;
  } else {
    p = Put(p, OutsideGridText);
  }
  *p++ = s;
  p = WriteFixed(p, line.easting, MetreDecimals);
  *p++ = s;
  p = WriteFixed(p, line.northing, MetreDecimals);
  *p++ = s;
  if (!line.hasLatLong) {
    p = Put(p, MissingText);
    *p++ = s;
    p = Put(p, MissingText);
  } else if (settings_.angles == AngleForm::Numbers) {
    p = WriteFixed(p, line.latitude, DegreeDecimals);
    *p++ = s;
    p = WriteFixed(p, line.longitude, DegreeDecimals);
  } else {
    // PutAngles appends, which may flush or grow the buffer, so the row so far is committed first
    // and fresh room is reserved afterwards.
    out_.Commit(p);
    PutAngles(line);
    p = out_.Reserve(MaxFiguresRow);
  }
  if (!settings_.sunColumns && !settings_.squareColumn) {
    *p++ = '\n';
    out_.Commit(p);
    return;
  }
  out_.Commit(p);
  if (settings_.sunColumns) {
    out_.Append(s);
    if (!line.hasSun) {
      out_.Append(MissingText);
      out_.Append(s);
      out_.Append(MissingText);
    } else {
      // A sun that never rises or never sets shows its outcome under sunrise and "-" under sunset.
      switch (line.sunOutcome) {
        case SunOutcome::RisesAndSets:
          out_.Append(line.sunrise);
          out_.Append(s);
          out_.Append(line.sunset);
          break;
        case SunOutcome::AlwaysBelow:
        case SunOutcome::AlwaysAbove:
          out_.Append(line.sunOutcome == SunOutcome::AlwaysBelow ? SunBelowHorizonText
                                                                 : SunAboveHorizonText);
          out_.Append(s);
          out_.Append(MissingText);
          break;
      }
    }
  }
  if (settings_.squareColumn) {
    out_.Append(s);
    // A side of 0 or less leaves the square unknown. 24 bytes hold any long long in decimal with
    // its sign.
    if (line.squareSide > 0) {
      p = out_.Reserve(24);
      p = std::to_chars(p, p + 24, static_cast<long long>(line.squareSide)).ptr;
      out_.Commit(p);
    } else {
      out_.Append(MissingText);
    }
  }
  out_.Append('\n');
}

}  // namespace gridwise::cli
