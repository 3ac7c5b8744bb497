// Fields of a CSV or TSV output row, each kept byte for byte and quoted only
// where a reader would otherwise split or change it (RFC 4180): a field that
// holds the separator, a double quote, a CR or an LF goes within quotes with
// each quote doubled. TSV quotes the same way with a tab as separator, as
// spreadsheets and Python's csv module read it; ';' likewise. Rows end in LF,
// or CRLF where the output asks.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/dialect.h"

namespace gridwise::records {

bool FieldNeedsQuotes(std::string_view field, char separator) noexcept;

// Appends field, quoted if it needs it.
void AppendField(std::string& out, std::string_view field, char separator);

// Appends the fields separated and lineEnd ("\n" or "\r\n"). A row of a
// single empty field is written as "" so that it does not read back as a
// blank line.
void AppendRow(std::string& out, std::span<const std::string_view> fields, TableDialect dialect,
               std::string_view lineEnd = "\n");

}  // namespace gridwise::records
