/*
 * Writes converted lines as tab-separated or CSV rows, and works out the column layout of a
 * table's output. ConvertedColumnNames gives the converted columns' names, and both Begin's header
 * line and MakeTableLayout use them. MakeTableLayout also fixes a table's header, its GeoJSON
 * property names and the columns that feed GPX waypoints. Row writes plain lines and TableRow
 * writes input fields first. Both end in PutFigures, which writes straight into reserved space in
 * the output buffer and must commit that space before anything else is appended.
 */
#include "records/write/row_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "geodesy/status_words.h"
#include "records/column_names.h"
#include "records/write/csv_fields.h"
#include "records/write/fixed_format.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise::records {
namespace {

// Written in the grid-reference column when the position is outside the grid.
constexpr std::string_view OutsideGridText = StatusTitle(PositionStatus::OutsideGrid);
constexpr std::string_view MissingText = "-";

// Grid reference and four numbers, with room for the longest finite doubles.
constexpr std::size_t MaxFiguresRow = 4 * (FixedTextCapacity + 1) + 32;

// Copies text to p and returns its end, so calls can chain; the caller must already have reserved
// the room.
char* Put(char* p, std::string_view text) noexcept {
  if (text.empty()) return p;  // an empty view may hold no pointer for memcpy
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

}  // namespace

SunColumnNames SunColumns(SunClock clock) noexcept {
  switch (clock) {
    case SunClock::Universal:
      return {"sunrise_ut", "sunset_ut"};
    case SunClock::UkCivil:
      return {"sunrise_uk", "sunset_uk"};
  }
  return {"sunrise_ut", "sunset_ut"};  // not reached: the two clocks above
}

// The five position names always come first, then the two sun names, then square_m. With both
// options on there are eight names; GeoJSON takes the latitude and longitude names from the
// settings.
std::vector<std::string_view> ConvertedColumnNames(const OutputSettings& settings) {
  const bool geoJson = settings.format == OutputFormat::GeoJson;
  std::vector<std::string_view> names = {
      "grid_reference", "easting", "northing", geoJson ? settings.latitudeProperty : "latitude",
      geoJson ? settings.longitudeProperty : "longitude"};
  if (settings.sunColumns) {
    names.push_back(SunColumns(settings.sunClock).sunrise);
    names.push_back(SunColumns(settings.sunClock).sunset);
  }
  if (settings.squareColumn) names.push_back("square_m");
  return names;
}

TableLayout MakeTableLayout(std::span<const std::string_view> inputHeader,
                            const OutputSettings& settings, TableDialect dialect) {
  TableLayout layout;
  layout.dialect = dialect;
  // Built for every format because GeoJSON's reserved names start from it.
  const std::vector<std::string_view> added = ConvertedColumnNames(settings);
  layout.inputFields = inputHeader.size();
  // Only the format that writes them holds the names: a wide header's names
  // cost memory, 32 bytes a name and more.
  if (settings.format == OutputFormat::Csv || settings.format == OutputFormat::Tsv)
    layout.header = OutputHeader(inputHeader, added);
  // JSON keys compare exactly; the converted properties and "line" come
  // after.
  if (settings.format == OutputFormat::GeoJson) {
    // Reserving these names means an input column called "latitude" or "line" gets a suffixed
    // property name (for example "latitude_input"), so it cannot overwrite a converted property.
    std::vector<std::string_view> reserved = added;
    reserved.push_back("line");
    reserved.push_back("message");
    UniqueNames properties(UniqueNames::Exact, reserved, inputHeader);
    layout.propertyNames.reserve(inputHeader.size());
    for (const std::string_view name : inputHeader)
      layout.propertyNames.push_back(properties.Add(name, "_input"));
  }
  // For each of name, time and elevation, the first matching column wins and later matches are
  // ignored.
  for (std::size_t i = 0; i < inputHeader.size(); ++i) {
    const std::string normal = NormaliseColumnName(inputHeader[i]);
    if (normal == "name" && layout.nameColumn == TableLayout::None) layout.nameColumn = i;
    if (normal == "time" && layout.timeColumn == TableLayout::None) layout.timeColumn = i;
    if ((normal == "ele" || normal == "elevation") && layout.elevationColumn == TableLayout::None)
      layout.elevationColumn = i;
  }
  return layout;
}

void TsvWriter::Begin() {
  if (settings_.byteOrderMark) out_.Append(ByteOrderMark);
  if (!settings_.header) return;
  bool first = true;
  for (const std::string_view name : ConvertedColumnNames(settings_)) {
    if (!first) out_.Append(separator_);
    first = false;
    out_.Append(name);
  }
  out_.Append(lineEnd_);
}

void TsvWriter::TableHeader(const TableLayout& layout) {
  if (layout.byteOrderMark) out_.Append(ByteOrderMark);
  // AppendRow takes views, so the owned header strings are viewed here; fields_ is reused scratch
  // and is cleared first.
  std::vector<std::string_view> names(layout.header.begin(), layout.header.end());
  fields_.clear();
  AppendRow(fields_, names, OutputDialect(settings_), lineEnd_);
  out_.Append(fields_);
}

void TsvWriter::TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view asRead,
                         const ConvertedLine& line, std::string_view message,
                         unsigned long long /*lineNumber*/) {
  const char s = separator_;
  // A record written as read already holds all its fields, so emptying fields skips the loop and
  // the padding below.
  if (!asRead.empty()) {
    out_.Append(asRead);
    fields = {};  // written
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out_.Append(s);
    // Only fields that need quoting go through the fields_ scratch; the rest are appended
    // directly.
    if (FieldNeedsQuotes(fields[i], s)) {
      fields_.clear();
      AppendField(fields_, fields[i], s);
      out_.Append(fields_);
    } else {
      out_.Append(fields[i]);
    }
  }
  // A short row's missing fields stand empty, so the added columns line up.
  if (asRead.empty())
    for (std::size_t i = fields.size(); i < layout.inputFields; ++i)
      if (i > 0) out_.Append(s);
  // Separates the input fields from the converted columns. With 3 input fields and a row of
  // "a","b", the output so far is "a\tb\t\t".
  out_.Append(s);
  if (line.kind == ConvertedLine::Kind::Converted) {
    // With no message the row ends with the figures' last column.
    if (message.empty()) return PutFigures(line, separatorLineEnd_);
    PutFigures(line, {});
  } else {
    // A failed line gets 5 to 8 empty converted fields. Without sun or square columns there are 4
    // separators here plus the one below, giving 5 empty fields before the message.
    const std::size_t columns = 5 + (settings_.sunColumns ? 2 : 0) + (settings_.squareColumn ? 1 : 0);
    for (std::size_t i = 1; i < columns; ++i) out_.Append(s);
  }
  out_.Append(s);
  if (!message.empty()) {
    fields_.clear();
    AppendField(fields_, message, s);
    out_.Append(fields_);
  }
  out_.Append(lineEnd_);
}

// Angle texts may hold degree marks, so they go out through PutText, which lets a CSV writer quote
// them.
void TsvWriter::PutAngles(const ConvertedLine& line) {
  AngleColumnTexts(line.latitude, line.longitude, settings_.angles, settings_.angleRounding,
                   settings_.latin1, latitudeText_, longitudeText_);
  if (decimalComma_) {
    std::replace(latitudeText_.begin(), latitudeText_.end(), '.', ',');
    std::replace(longitudeText_.begin(), longitudeText_.end(), '.', ',');
  }
  PutText(latitudeText_);
  out_.Append(separator_);
  PutText(longitudeText_);
}

void TsvWriter::Row(const ConvertedLine& line, std::string_view message,
                    unsigned long long /*lineNumber*/) {
  switch (line.kind) {
    case ConvertedLine::Kind::Blank:
      out_.Append(lineEnd_);
      return;
    case ConvertedLine::Kind::Comment:
      // As it stands in TSV; one quoted field in CSV, so that a comma or a
      // quote in it cannot split or swallow records.
      PutText(line.comment);
      out_.Append(lineEnd_);
      return;
    // A failed line's row holds only its message.
    case ConvertedLine::Kind::Failed:
      PutText(message);
      out_.Append(lineEnd_);
      return;
    case ConvertedLine::Kind::Converted:
      break;
  }
  PutFigures(line, lineEnd_);
}

void TsvWriter::CommitFigures(char* begin, char* end) {
  // Only the span just written is converted to decimal commas, so text appended in other ways
  // stays as it is.
  if (decimalComma_) std::replace(begin, end, '.', ',');
  out_.Commit(end);
}

void TsvWriter::PutFigures(const ConvertedLine& line, std::string_view then) {
  const char s = separator_;
  // Every fixed-width figure is written straight into this reserved space, with no check for room;
  // MaxFiguresRow must cover the longest row.
  char* p = out_.Reserve(MaxFiguresRow);
  char* figures = p;  // where the figures to commit begin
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
  // Without latitude and longitude both columns show "-".
  if (!line.hasLatLong) {
    p = Put(p, MissingText);
    *p++ = s;
    p = Put(p, MissingText);
  } else if (settings_.angles == AngleForm::Numbers) {
    p = WriteFixed(p, line.latitude, line.latitudeAsRead, settings_.degreeDecimals);
    *p++ = s;
    p = WriteFixed(p, line.longitude, line.longitudeAsRead, settings_.degreeDecimals);
  } else {
    // The angle texts are appended rather than written into the reservation, so the figures so far
    // must be committed first.
    CommitFigures(figures, p);
    PutAngles(line);
    // The buffer may have moved, or been written out, with the angles.
    figures = p = out_.Reserve(MaxFiguresRow);
  }
  // Where no column follows, what comes after the figures goes with them.
  if (!settings_.sunColumns && !settings_.squareColumn) {
    CommitFigures(figures, p);
    // The trailing text goes into the same reservation, so the whole row is committed at once.
    return out_.Commit(Put(p, then));
  }
  // Committed before the sun and square columns because Append may move the buffer.
  CommitFigures(figures, p);
  if (settings_.sunColumns) {
    out_.Append(s);
    if (!line.hasSun) {
      out_.Append(MissingText);
      out_.Append(s);
      out_.Append(MissingText);
    } else {
      switch (line.sunOutcome) {
        case SunOutcome::RisesAndSets:
          out_.Append(line.sunrise);
          out_.Append(s);
          out_.Append(line.sunset);
          break;
        // When the sun never rises or never sets, the sunrise column holds the outcome text and
        // the sunset column holds "-".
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
    // A positive side is written as a whole number of metres; 24 bytes hold any long long. A side
    // of zero or less shows "-".
    if (line.squareSide > 0) {
      p = out_.Reserve(24);
      p = std::to_chars(p, p + 24, static_cast<long long>(line.squareSide)).ptr;
      out_.Commit(p);
    } else {
      out_.Append(MissingText);
    }
  }
  // Here `then` follows the last sun or square column.
  out_.Append(then);
}

}  // namespace gridwise::records
