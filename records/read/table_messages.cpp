#include "records/read/table_messages.h"

#include <utility>

namespace gridwise::records {

std::string RecordProblemMessage(RecordProblem problem, TableDialect dialect) {
  switch (problem) {
    case RecordProblem::None: return {};
    case RecordProblem::UnterminatedQuote:
      return "a quoted field is not closed before the end of the input";
    case RecordProblem::TextAfterQuote:
      return std::string("text follows a closing quote before the next ") +
             (dialect == TableDialect::Csv ? "comma" : "tab") + "; it is kept in the field";
  }
  return {};
}

std::string TooLongRecordMessage(std::size_t maxBytes) {
  const std::string size = maxBytes % (std::size_t{1} << 20) == 0
                               ? std::to_string(maxBytes >> 20) + " MiB"
                               : std::to_string(maxBytes) + " bytes";
  return "record longer than " + size + " skipped (a quote not closed?)";
}

std::string RaggedRowMessage(std::size_t fields, std::size_t headerFields) {
  return "the row has " + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
         ", the header " + std::to_string(headerFields);
}

std::string GpxPositionMessage(GpxPositionProblem problem, std::string_view text) {
  const std::string written(text);
  switch (problem) {
    case GpxPositionProblem::None: return {};
    case GpxPositionProblem::MissingLatitude: return "the point has no lat attribute";
    case GpxPositionProblem::MissingLongitude: return "the point has no lon attribute";
    case GpxPositionProblem::BadLatitude:
      return "lat=\"" + written + "\" is not a decimal number";
    case GpxPositionProblem::BadLongitude:
      return "lon=\"" + written + "\" is not a decimal number";
    case GpxPositionProblem::LatitudeOutOfRange:
      return "lat=\"" + written + "\" is outside [-90, 90]";
    case GpxPositionProblem::LongitudeOutOfRange:
      return "lon=\"" + written + "\" is outside [-180, 180]";
  }
  return {};
}

std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string GpxCutTextMessage(std::uint8_t cutTexts, std::size_t maxBytes) {
  std::string tags;
  int count = 0;
  for (const auto& [bit, tag] : {std::pair{GpxNameCut, "<name>"}, std::pair{GpxTimeCut, "<time>"},
                                 std::pair{GpxElevationCut, "<ele>"},
                                 std::pair{GpxDescriptionCut, "<desc>"}}) {
    if ((cutTexts & bit) == 0) continue;
    if (count++ > 0) tags += " and ";
    tags += tag;
  }
  if (count == 0) return {};
  return "the point's " + tags + " longer than " + SizeText(maxBytes) + (count > 1 ? ": each" : ":") +
         " cut to its first " + SizeText(maxBytes);
}

std::string GpxCutNameMessage(GpxGroupKind kind, std::size_t maxBytes) {
  return std::string(kind == GpxGroupKind::Route ? "the route's" : "the track's") +
         " <name> longer than " + SizeText(maxBytes) + ": cut to its first " + SizeText(maxBytes);
}

std::string EmptyPositionMessage(std::string_view what) {
  return "no " + std::string(what) + " in the row";
}

std::string WrongKindMessage(std::string_view what, std::string_view text) {
  return "not a " + std::string(what) + ": " + std::string(text);
}

std::string GpxErrorMessage(const GpxError& error) {
  return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
         ": " + error.message;
}

}  // namespace gridwise::records
