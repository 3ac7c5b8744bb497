/*
 * Writes converted lines as a GeoJSON FeatureCollection. Begin opens the features array and End
 * closes it. Each Row appends one feature that starts with ",\n", and AppendRows drops that comma
 * from the first block it passes on. TableRow points layout_ and fields_ at a table row only while
 * Row runs, so that PutFields can echo the row's fields as properties; gpxPoint_ is set the same
 * way for GPX points. Each feature's fixed-length start is written straight into a span of
 * MaxFeatureStart bytes and committed before any part of unbounded length is appended.
 */
#include "records/write/geojson_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "records/write/fixed_format.h"
#include "records/write/json_text.h"
#include "sun/sun_calculator.h"
#include "sun/sun_time_texts.h"

namespace gridwise::records {
namespace {


// The fixed part of a feature: its geometry, the line number, the grid
// reference and four numbers, with room for the longest finite doubles.
constexpr std::size_t MaxFeatureStart = 4 * (FixedTextCapacity + 16) + 256;

char* Put(char* p, std::string_view text) noexcept {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// ,"name": for a property name that needs no escaping (the converter's own).
char* PutName(char* p, std::string_view name) noexcept {
  p = Put(p, ",\"");
  p = Put(p, name);
  return Put(p, "\":");
}

// A JSON number, or null for a value that has none (JSON has no infinity).
char* PutNumber(char* p, double value, FixedDecimals decimals) noexcept {
  // NaN and the infinities become null because JSON has no number for them.
  if (!std::isfinite(value)) return Put(p, "null");
  return WriteFixed(p, value, decimals);
}

}  // namespace

void GeoJsonWriter::Begin() { out_.Append(R"({"type":"FeatureCollection","features":[)"); }

void GeoJsonWriter::End() { out_.Append("\n]}\n"); }

void GeoJsonWriter::AppendRows(std::string_view rows) {
  if (rows.empty()) return;
  // Every feature that Row writes starts with ",\n", so the first one in the output has its comma
  // removed. The flag makes this happen once across all calls.
  if (!featureWritten_) rows.remove_prefix(1);  // the first feature's comma
  featureWritten_ = true;
  out_.Append(rows);
}

void GeoJsonWriter::PutNull(std::string_view name) {
  out_.Append(",\"");
  out_.Append(name);
  out_.Append("\":null");
}

void GeoJsonWriter::PutText(std::string_view name, std::string_view text) {
  out_.Append(",\"");
  out_.Append(name);
  out_.Append("\":");
  AppendJsonString(out_, text);
}

void GeoJsonWriter::TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view /*asRead*/,
                             const ConvertedLine& line, std::string_view message,
                             unsigned long long lineNumber) {
  layout_ = &layout;
  fields_ = fields;
  // A failed table row is still a feature: its fields are kept.
  if (line.kind == ConvertedLine::Kind::Blank || line.kind == ConvertedLine::Kind::Comment) {
    ConvertedLine failed;
    failed.kind = ConvertedLine::Kind::Failed;
    Row(failed, message, lineNumber);
  } else {
    Row(line, message, lineNumber);
  }
  // Cleared so that a later Row call for a line that is not a table row echoes none of these
  // fields.
  layout_ = nullptr;
  fields_ = {};
}

void GeoJsonWriter::PutFields() {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // A ragged row's extra fields have no header name.
    if (i < layout_->propertyNames.size()) {
      AppendJsonString(out_, layout_->propertyNames[i]);
    } else {
      // A field past the header's names gets a name from its position: the fourth field of a row
      // whose header named three columns is keyed "field_4".
      fieldName_ = "field_" + std::to_string(i + 1);
      AppendJsonString(out_, fieldName_);
    }
    out_.Append(':');
    AppendJsonString(out_, fields_[i]);
    out_.Append(',');
  }
}

void GeoJsonWriter::Row(const ConvertedLine& line, std::string_view message,
                        unsigned long long lineNumber) {
  switch (line.kind) {
    case ConvertedLine::Kind::Blank:
    case ConvertedLine::Kind::Comment:
      return;
    case ConvertedLine::Kind::Failed:
    case ConvertedLine::Kind::Converted:
      break;
  }
  const bool converted = line.kind == ConvertedLine::Kind::Converted;
  // The geometry is the row's WGS84 position (RFC 7946), whatever the datum
  // of its latitude and longitude: none where it has none.
  const bool point = converted && line.hasGps;
  // The reserved span holds the geometry, the line number, the grid reference and four numbers,
  // each of which has a bounded length.
  char* p = out_.Reserve(MaxFeatureStart);
  p = Put(p, ",\n{\"type\":\"Feature\",\"geometry\":");
  if (point) {
    p = Put(p, R"({"type":"Point","coordinates":[)");
    p = WriteFixed(p, line.gpsLongitude, DegreeDecimals);
    *p++ = ',';
    p = WriteFixed(p, line.gpsLatitude, DegreeDecimals);
    p = Put(p, "]}");
  } else {
    p = Put(p, "null");
  }
  p = Put(p, R"(,"properties":{)");
  if (gpxPoint_) {
    // Committed first because PutGpxProperties and PutFields append through out_ themselves, then
    // reserved again for the rest. Both leave a trailing comma after each property, so "line"
    // follows without one.
    out_.Commit(p);
    PutGpxProperties();
    p = out_.Reserve(MaxFeatureStart);
  } else if (layout_) {
    out_.Commit(p);
    PutFields();
    p = out_.Reserve(MaxFeatureStart);
  }
  p = Put(p, R"("line":)");
  // 24 bytes hold the 20 digits of the largest unsigned long long.
  p = std::to_chars(p, p + 24, lineNumber).ptr;
  // A failed feature's properties end with its line number and message.
  if (!converted) {
    out_.Commit(p);
    PutText("message", message);
    out_.Append("}}");
    return;
  }
  p = Put(p, R"(,"grid_reference":)");
  if (line.inGrid) {
    *p++ = '"';
    p = Put(p, std::string_view(line.gridRef, line.gridRefLength));
    *p++ = '"';
  } else {
    p = Put(p, "null");
  }
  p = Put(p, R"(,"easting":)");
  p = PutNumber(p, line.easting, MetreDecimals);
  p = Put(p, R"(,"northing":)");
  p = PutNumber(p, line.northing, MetreDecimals);
  // In the angle forms other than Numbers, the position properties are written later as texts,
  // after the reserved span is committed.
  if (!line.hasLatLong) {
    p = PutName(p, settings_.latitudeProperty);
    p = Put(p, "null");
    p = PutName(p, settings_.longitudeProperty);
    p = Put(p, "null");
  } else if (settings_.angles == AngleForm::Numbers) {
    p = PutName(p, settings_.latitudeProperty);
    p = PutNumber(p, line.latitude, settings_.degreeDecimals);
    p = PutName(p, settings_.longitudeProperty);
    p = PutNumber(p, line.longitude, settings_.degreeDecimals);
  }
  // In this case everything left fits in the reserved span, so the feature is closed without
  // further appends.
  const bool simple = settings_.angles == AngleForm::Numbers && !settings_.sunColumns &&
                      !settings_.squareColumn && message.empty();
  if (simple) {
    p = Put(p, "}}");
    out_.Commit(p);
    return;
  }
  out_.Commit(p);
  if (line.hasLatLong && settings_.angles != AngleForm::Numbers) {
    // latin1 is false, so the degree sign is always the UTF-8 one in GeoJSON output.
    AngleColumnTexts(line.latitude, line.longitude, settings_.angles, settings_.angleRounding,
                     false, latitudeText_, longitudeText_);
    PutText(settings_.latitudeProperty, latitudeText_);
    PutText(settings_.longitudeProperty, longitudeText_);
  }
  if (settings_.sunColumns) {
    const SunColumnNames names = SunColumns(settings_.sunClock);
    if (!line.hasSun) {
      PutNull(names.sunrise);
      PutNull(names.sunset);
    } else {
      switch (line.sunOutcome) {
        case SunOutcome::RisesAndSets:
          PutText(names.sunrise, line.sunrise);
          PutText(names.sunset, line.sunset);
          break;
        case SunOutcome::AlwaysBelow:
        case SunOutcome::AlwaysAbove:
          // When the sun never rises or never sets, the sunrise property carries the text for that
          // state and sunset is null.
          PutText(names.sunrise, line.sunOutcome == SunOutcome::AlwaysBelow ? SunBelowHorizonText
                                                                             : SunAboveHorizonText);
          PutNull(names.sunset);
          break;
      }
    }
  }
  if (settings_.squareColumn) {
    out_.Append(R"(,"square_m":)");
    // A side of zero or below is written as null. Any other side is written with no decimals.
    if (line.squareSide > 0) {
      p = out_.Reserve(FixedTextCapacity);
      out_.Commit(WriteFixed(p, line.squareSide, 0));
    } else {
      out_.Append("null");
    }
  }
  if (!message.empty()) PutText("message", message);
  out_.Append("}}");
}

}  // namespace gridwise::records
