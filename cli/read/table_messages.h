// The texts of the problems met reading tables and GPX files: the one place
// where they are made. (The usage errors of choosing columns come with the
// candidates they name, from table_columns.)
#pragma once

#include <cstddef>
#include <string>

#include "cli/read/csv_records.h"
#include "cli/read/gpx_reader.h"

namespace gridwise::cli {

// The message for a record's quoting problem; empty for RecordProblem::None.
std::string RecordProblemMessage(RecordProblem problem, TableDialect dialect);

// The message for a record skipped as longer than maxBytes.
std::string TooLongRecordMessage(std::size_t maxBytes);

// The message for a row whose field count differs from the header's.
std::string RaggedRowMessage(std::size_t fields, std::size_t headerFields);

// The message for a point's position problem, naming the text as written;
// empty for GpxPositionProblem::None.
std::string GpxPositionMessage(const GpxPoint& point);

// "line 4, column 33: mismatched tag", the message of a GPX file refused.
std::string GpxErrorMessage(const GpxError& error);

}  // namespace gridwise::cli
