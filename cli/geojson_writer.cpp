/*
 * Writes conversion results as a GeoJSON FeatureCollection into an output buffer. Begin opens the
 * collection and End closes it. Between them, Row emits one Feature per converted or failed line,
 * each starting with a comma and a newline. AppendRows adds rows that are already formed and drops
 * the first row's comma so the array stays valid. featureWritten_ records whether any feature has
 * been added, and settings_ decides how angles are shown and whether the sun and square fields
 * appear.
 */
#include "cli/geojson_writer.h"

#include <charconv>
#include <cmath>

#include "cli/fixed_format.h"
#include "cli/json_text.h"
#include "sun/sun_calculator.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view SunBelowText = "Sun below horizon";
constexpr std::string_view SunAboveText = "Sun above horizon";

}  // namespace

void GeoJsonWriter::Begin() { out_.Append(R"({"type":"FeatureCollection","features":[)"); }

void GeoJsonWriter::End() { out_.Append("\n]}\n"); }

void GeoJsonWriter::AppendRows(std::string_view rows) {
  if (rows.empty()) return;
  // The text must start with the comma every row begins with; only the first block after Begin
  // loses it.
  if (!featureWritten_) rows.remove_prefix(1);  // the first feature's comma
  featureWritten_ = true;
  out_.Append(rows);
}

// A JSON number, or null for a value that has none (JSON has no infinity).
void GeoJsonWriter::PutNumber(double value, int decimals) {
  if (!std::isfinite(value)) {
    out_.Append("null");
    return;
  }
  // WriteFixed writes straight into the reserved room, and Commit keeps only up to the end it
  // returns.
  char* p = out_.Reserve(FixedTextCapacity);
  out_.Commit(WriteFixed(p, value, decimals));
}

void GeoJsonWriter::PutText(std::string_view name, std::string_view text) {
  out_.Append(",\"");
  out_.Append(name);
  out_.Append("\":");
  AppendJsonString(out_, text);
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
  // A failed line, or one without finite latitude and longitude, still becomes a Feature with null
  // geometry so that its line number and message are kept.
  const bool point = line.kind == ConvertedLine::Kind::Converted && line.hasLatLong &&
                     std::isfinite(line.latitude) && std::isfinite(line.longitude);
  out_.Append(R"(,
{"type":"Feature","geometry":)");
  if (point) {
    out_.Append(R"({"type":"Point","coordinates":[)");
    PutNumber(line.longitude, DegreeDecimals);
    out_.Append(',');
    PutNumber(line.latitude, DegreeDecimals);
    out_.Append("]}");
  } else {
    out_.Append("null");
  }
  out_.Append(R"(,"properties":{"line":)");
  // 24 bytes hold any unsigned long long, whose largest value has 20 digits.
  char* p = out_.Reserve(24);
  out_.Commit(std::to_chars(p, p + 24, lineNumber).ptr);

  if (line.kind == ConvertedLine::Kind::Converted) {
    out_.Append(R"(,"grid_reference":)");
    if (line.inGrid) {
      out_.Append('"');
      out_.Append(std::string_view(line.gridRef, line.gridRefLength));
      out_.Append('"');
    } else {
      out_.Append("null");
    }
    out_.Append(R"(,"easting":)");
    PutNumber(line.easting, MetreDecimals);
    out_.Append(R"(,"northing":)");
    PutNumber(line.northing, MetreDecimals);
    // The null pair keeps the same keys on every converted feature when the inverse projection
    // gave no position.
    if (!line.hasLatLong) {
      out_.Append(R"(,"latitude":null,"longitude":null)");
    } else if (settings_.angles == AngleForm::Numbers) {
      out_.Append(R"(,"latitude":)");
      PutNumber(line.latitude, DegreeDecimals);
      out_.Append(R"(,"longitude":)");
      PutNumber(line.longitude, DegreeDecimals);
    } else {
      AngleColumnTexts(line.latitude, line.longitude, settings_.angles, false, latitudeText_,
                       longitudeText_);
      PutText("latitude", latitudeText_);
      PutText("longitude", longitudeText_);
    }
    if (settings_.sunColumns) {
      if (!line.hasSun) {
        out_.Append(R"(,"sunrise_ut":null,"sunset_ut":null)");
      } else if (line.sunOutcome == SunRisesAndSets) {
        PutText("sunrise_ut", line.sunrise);
        PutText("sunset_ut", line.sunset);
      } else {
        // Outcomes other than rising and setting put a text in sunrise_ut and null in sunset_ut;
        // any outcome other than SunAlwaysBelow counts as above.
        PutText("sunrise_ut", line.sunOutcome == SunAlwaysBelow ? SunBelowText : SunAboveText);
        out_.Append(R"(,"sunset_ut":null)");
      }
    }
    if (settings_.squareColumn) {
      out_.Append(R"(,"square_m":)");
      // A side of zero or less gives null; otherwise it is written in whole metres.
      if (line.squareSide > 0) {
        PutNumber(line.squareSide, 0);
      } else {
        out_.Append("null");
      }
    }
  }
  if (!message.empty()) PutText("message", message);
  out_.Append("}}");
}

}  // namespace gridwise::cli
