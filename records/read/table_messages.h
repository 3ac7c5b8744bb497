// The texts of the problems met reading tables and GPX files (and the text
// of a lines input that is not UTF-8): the one place where they are made. (The usage errors of choosing columns come with the
// candidates they name, from table_columns.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/read/csv_records.h"
#include "records/read/gpx_reader.h"

namespace gridwise::records {

// The message for a record's quoting problem; empty for RecordProblem::None.
std::string RecordProblemMessage(RecordProblem problem, TableDialect dialect);

// The message for a record skipped as longer than maxBytes.
std::string TooLongRecordMessage(std::size_t maxBytes);

// Problems of a table's start, each refusing the input whole.
// The text is UTF-16, not UTF-8 (a table's or a lines input's).
std::string Utf16Message(bool bigEndian);
// The header's line ends in CR alone.
std::string BareCarriageReturnMessage();
// No header record ends within maxBytes.
std::string HeaderTooLongMessage(std::size_t maxBytes);
// The header splits at each of these delimiters, into so many fields, and
// either none of the readings finds the position columns, or (someFit) more
// than one does.
struct DelimiterReading {
  TableDialect dialect;
  std::size_t fields;
};
std::string DelimiterOpenMessage(std::span<const DelimiterReading> readings, bool someFit);

// What a header of one column adds to the usage error of finding no
// position column in it: that a separator other than the table's stands in
// it, where one does (a semicolon table read as a tab table); else empty.
std::string OneColumnHint(std::string_view header, TableDialect dialect);

// The message for a row whose field count differs from the header's.
std::string RaggedRowMessage(std::size_t fields, std::size_t headerFields);

// The message for a point's position problem, naming the attribute as
// written; empty for GpxPositionProblem::None.
std::string GpxPositionMessage(GpxPositionProblem problem, std::string_view text);

// "1 MiB", "64 KiB", "100 bytes": a size as messages give it.
std::string SizeText(std::size_t bytes);

// The message for a point whose texts (GpxPoint::cutTexts) were longer than
// maxBytes and cut; empty when none was.
std::string GpxCutTextMessage(std::uint8_t cutTexts, std::size_t maxBytes);

// The message for a file's metadata longer than maxBytes, left out.
std::string GpxMetadataLeftOutMessage(std::size_t maxBytes);

// The message for a route's or track's name longer than maxBytes, cut, and
// for its other elements, longer than that in all, left out (GpxGroup).
std::string GpxGroupCutMessage(GpxGroupKind kind, bool nameCut, bool otherLeftOut,
                               std::size_t maxBytes);

// The message for a row whose position column (or one of the pair) is empty.
std::string EmptyPositionMessage(std::string_view what);

// The message for a column that holds a position of another kind than the
// column's ("SH 674 610" in a latitude column); what: "grid reference", ...
std::string WrongKindMessage(std::string_view what, std::string_view text);

// "line 4, column 33: mismatched tag", the message of a GPX file refused.
std::string GpxErrorMessage(const GpxError& error);

}  // namespace gridwise::records
