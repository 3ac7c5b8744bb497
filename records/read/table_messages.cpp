/*
 * Builds the text of each problem met reading tables and GPX files, one function per problem, each
 * returning a new string. Sizes go through SizeText, so a limit reads as MiB, KiB or bytes. The
 * GPX cut messages share AddLeftOut, which joins a note about left-out elements onto any cut text
 * already built. The functions over an enum return an empty string for its None value, so a caller
 * can test the result for emptiness.
 */
#include "records/read/table_messages.h"

#include <utility>

namespace gridwise::records {

std::string RecordProblemMessage(RecordProblem problem, TableDialect dialect) {
  switch (problem) {
    case RecordProblem::None: return {};
    case RecordProblem::UnterminatedQuote:
      return "a quoted field is not closed before the end of the input";
    case RecordProblem::TextAfterQuote:
      return "text follows a closing quote before the next " + std::string(SeparatorName(dialect)) +
             "; it is kept in the field";
  }
  // Reached only by a value outside the listed enumerators, which gets the same empty text as
  // None.
  return {};
}

std::string TooLongRecordMessage(std::size_t maxBytes) {
  return "record longer than " + SizeText(maxBytes) + " skipped (a quote not closed?)";
}

std::string Utf16Message(bool bigEndian) {
  return std::string("the text is UTF-16 (") + (bigEndian ? "big" : "little") +
         "-endian), not UTF-8: save it as UTF-8 (in Excel: CSV UTF-8), or convert it with "
         "iconv -f UTF-16 -t UTF-8";
}

std::string BareCarriageReturnMessage() {
  return "the header's line ends in a carriage return alone (classic Mac OS line ends): save "
         "the table with LF or CRLF line ends, or convert it with tr '\\r' '\\n'";
}

std::string HeaderTooLongMessage(std::size_t maxBytes) {
  return "the header (the first record) runs past " + SizeText(maxBytes) +
         ", the longest record read: a quote not closed, or not a table?";
}

std::string DelimiterOpenMessage(std::span<const DelimiterReading> readings, bool someFit) {
  std::string text = "the header splits at ";
  // Joins the readings as English prose: with three readings A, B, C the text is "A... , at B...
  // and at C...", since " and at " goes before the last one (i + 1 == size) and ", at " before
  // each other after the first.
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (i > 0) text += i + 1 == readings.size() ? " and at " : ", at ";
    text += SeparatorName(readings[i].dialect);
    text += "s (" + std::to_string(readings[i].fields) + " fields)";
  }
  // someFit picks which of the two unsettled cases is named: several readings found position
  // columns, or none did.
  text += someFit ? ", and more than one reading finds position columns"
                  : ", and no reading finds the position columns";
  return text + "; name the delimiter with --delimiter comma, semicolon or tab";
}

std::string OneColumnHint(std::string_view header, TableDialect dialect) {
  // Tries the other separators in this fixed order, skipping the table's own, and hints at the
  // first one found in the header. For example, a header "lat;lon" read as a tab table has no
  // comma, so the semicolon is the one named.
  for (const TableDialect other : {TableDialect::Csv, TableDialect::Semicolon, TableDialect::Tsv}) {
    if (other == dialect || header.find(Separator(other)) == std::string_view::npos) continue;
    return "; the header, split at " + std::string(SeparatorName(dialect)) +
           "s, is one column: if " + std::string(SeparatorName(other)) +
           "s separate its fields, say so with --delimiter " + std::string(SeparatorName(other));
  }
  return {};
}

// Only a count of exactly 1 takes the singular, so a row of 0 fields reads "0 fields".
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

// A unit is used only when the size is an exact multiple of it, so the figure is never rounded.
// For example, 1048576 gives "1 MiB", 65536 gives "64 KiB", 1536 gives "1536 bytes" and 0 gives "0
// bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

namespace {

// "the point's other elements, longer than 1 MiB in all, left out of GPX
// output", after a message about cut texts when there is one.
void AddLeftOut(std::string& message, std::string_view whose, std::size_t maxBytes) {
  // The semicolon separator is added only when a cut-text message came before; otherwise the note
  // starts the message.
  if (!message.empty()) message += "; ";
  message += std::string(whose) + " other elements, longer than " + SizeText(maxBytes) +
             " in all, left out of GPX output";
}

}  // namespace

std::string GpxCutTextMessage(std::uint8_t cutTexts, std::size_t maxBytes) {
  std::string tags;
  int count = 0;
  // Lists the cut tags in this fixed order, joined by " and ". For example, the name and time bits
  // with maxBytes 1 MiB give "the point's <name> and <time> longer than 1 MiB: each cut to its
  // first 1 MiB".
  for (const auto& [bit, tag] : {std::pair{GpxNameCut, "<name>"}, std::pair{GpxTimeCut, "<time>"},
                                 std::pair{GpxElevationCut, "<ele>"},
                                 std::pair{GpxDescriptionCut, "<desc>"},
                                 std::pair{GpxCommentCut, "<cmt>"}}) {
    if ((cutTexts & bit) == 0) continue;
    if (count++ > 0) tags += " and ";
    tags += tag;
  }
  std::string message;
  // With no tag cut, message stays empty, so a left-out note after it carries no leading "; ".
  if (count > 0)
    message = "the point's " + tags + " longer than " + SizeText(maxBytes) +
              (count > 1 ? ": each" : ":") + " cut to its first " + SizeText(maxBytes);
  // The left-out bit is not one of the listed tags; it adds its own clause, whether or not any tag
  // was cut.
  if (cutTexts & GpxOtherElementsLeftOut) AddLeftOut(message, "the point's", maxBytes);
  return message;
}

std::string GpxGroupCutMessage(GpxGroupKind kind, bool nameCut, bool otherLeftOut,
                              std::size_t maxBytes) {
  // Every kind other than Route is worded as a track.
  const std::string whose = kind == GpxGroupKind::Route ? "the route's" : "the track's";
  std::string message;
  if (nameCut)
    message = whose + " <name> longer than " + SizeText(maxBytes) + ": cut to its first " +
              SizeText(maxBytes);
  if (otherLeftOut) AddLeftOut(message, whose, maxBytes);
  return message;
}

std::string GpxMetadataLeftOutMessage(std::size_t maxBytes) {
  return "the file's <metadata> longer than " + SizeText(maxBytes) +
         ": left out of GPX output";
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
