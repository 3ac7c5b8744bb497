// Any bytes as one line for the classifier: the reading's views lie inside
// the line, its figures in range; a grid reference read strictly is read the
// same by the window's lenient reader, and is never also a pair of angles.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/convert/angle_pair.h"
#include "records/convert/line_classifier.h"
#include "geodesy/grid_reference.h"
#include "geodesy/grid_reference_strict.h"
#include "ui/lenient_grid_reference.h"

using namespace gridwise;
using namespace gridwise::records;

namespace {

// An empty view passes whatever its pointer. Any other view must start and end within the line's
// bytes, or the run aborts.
void Inside(std::string_view part, std::string_view line) {
  if (part.empty()) return;
  if (part.data() < line.data() || part.data() + part.size() > line.data() + line.size())
    std::abort();
}

// The number's text must lie inside the line and its value must be finite. A non-zero letter must
// be one that HemisphereLetter accepts.
void CheckNumber(const PairNumber& number, std::string_view line) {
  Inside(number.text, line);
  if (!std::isfinite(number.value)) std::abort();
  if (number.letter && !HemisphereLetter(number.letter)) std::abort();
}

// Classifies the line under the given settings, then checks whichever reading came back. Number
// pairs and angle pairs may only come from latitude/longitude input, and eastings/northings only
// from easting/northing input. A grid reference may come from either.
void Check(std::string_view line, const ConvertSettings& settings) {
  const LineReading reading = ClassifyLine(line, settings);
  if (const auto* comment = std::get_if<CommentReading>(&reading)) {
    // A comment reading must take the whole line.
    if (comment->text.size() != line.size()) std::abort();
  } else if (const auto* pair = std::get_if<NumberPairReading>(&reading)) {
    if (settings.input != InputKind::LatLong) std::abort();
    CheckNumber(pair->first, line);
    CheckNumber(pair->second, line);
  } else if (const auto* angles = std::get_if<AnglePairReading>(&reading)) {
    if (settings.input != InputKind::LatLong) std::abort();
    CheckNumber(angles->first, line);
    CheckNumber(angles->second, line);
  } else if (const auto* grid = std::get_if<GridReferenceReading>(&reading)) {
    // The grid figures must lie inside the letter grid: easting from -1,000,000 to below
    // 1,500,000, northing from -500,000 to below 2,000,000.
    if (!(grid->easting >= -1000000 && grid->easting < 1500000 && grid->northing >= -500000 &&
          grid->northing < 2000000))
      std::abort();
    // Only when the strict reader accepts the line too must the lenient reader agree with the
    // classifier, to the metre and the square's side. Such a line must never also read as a pair
    // of angles.
    const StrictGridRef strict = ReadGridReferenceStrict(line);
    if (strict.status == StrictGridRefStatus::Ok) {
      double easting = 0, northing = 0, side = 0;
      if (GridRefToEastNorth(line, easting, northing, side) != PositionStatus::Ok ||
          easting != grid->easting || northing != grid->northing || side != grid->squareSide)
        std::abort();
      AnglePair pair;
      if (ReadAnglePair(line, pair) == AnglePairRead::Pair) std::abort();
    }
  } else if (const auto* eastNorth = std::get_if<EastNorthReading>(&reading)) {
    if (settings.input != InputKind::EastNorth) std::abort();
    if (!std::isfinite(eastNorth->easting) || !std::isfinite(eastNorth->northing)) std::abort();
  } else if (const auto* problem = std::get_if<ProblemReading>(&reading)) {
    // A problem reading never carries Ok, and its detail view must lie inside the line.
    if (problem->problem == PositionStatus::Ok) std::abort();
    Inside(problem->detail, line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  // latLong keeps the default settings. eastNorth switches the input kind and lets letters name a
  // square, so every line is tried both ways.
  ConvertSettings latLong, eastNorth;
  eastNorth.input = InputKind::EastNorth;
  eastNorth.lettersNameSquare = true;
  Check(line, latLong);
  Check(line, eastNorth);
  return 0;
}
