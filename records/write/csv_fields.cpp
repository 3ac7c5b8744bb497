/*
 * Quotes CSV and TSV output fields as RFC 4180 asks. FieldNeedsQuotes looks each byte up in a
 * table built at compile time for ',', tab and ';', and compares directly for any other separator.
 * AppendField wraps a field that needs quoting in quotes and doubles each quote inside it.
 * AppendRow joins the fields with the dialect's separator and ends the row with lineEnd.
 */
#include "records/write/csv_fields.h"

namespace gridwise::records {

namespace {

// The bytes that make a field need quotes, by separator: a table lookup a
// byte is cheaper than four comparisons, and tables echo every field.
struct QuoteBytes {
  bool needs[256] = {};
  constexpr explicit QuoteBytes(char separator) {
    // The casts to unsigned char keep bytes above 127 from indexing below the start of the table.
    needs[static_cast<unsigned char>(separator)] = true;
    needs[static_cast<unsigned char>('"')] = true;
    needs[static_cast<unsigned char>('\n')] = true;
    needs[static_cast<unsigned char>('\r')] = true;
  }
};
constexpr QuoteBytes kCsvQuoteBytes(','), kTsvQuoteBytes('\t'), kSemicolonQuoteBytes(';');

const bool* QuoteTable(char separator) noexcept {
  switch (separator) {
    case ',': return kCsvQuoteBytes.needs;
    case '\t': return kTsvQuoteBytes.needs;
    case ';': return kSemicolonQuoteBytes.needs;
    default: return nullptr;
  }
}

}  // namespace

bool FieldNeedsQuotes(std::string_view field, char separator) noexcept {
  if (const bool* needs = QuoteTable(separator)) {
    for (const char c : field)
      if (needs[static_cast<unsigned char>(c)]) return true;
    return false;
  }
  // A separator with no prebuilt table is checked against the same four bytes one by one.
  for (const char c : field) {
    if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
  }
  return false;
}

void AppendField(std::string& out, std::string_view field, char separator) {
  if (!FieldNeedsQuotes(field, separator)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (std::size_t from = 0;;) {
    const std::size_t quote = field.find('"', from);
    if (quote == std::string_view::npos) {
      out.append(field.substr(from));
      break;
    }
    // The text up to and including each quote is copied, then a second quote is added. For the
    // field a"b this appends a" then " then b, and the whole field is written as "a""b".
    out.append(field.substr(from, quote + 1 - from));
    out.push_back('"');
    from = quote + 1;
  }
  out.push_back('"');
}

void AppendRow(std::string& out, std::span<const std::string_view> fields, TableDialect dialect,
               std::string_view lineEnd) {
  const char separator = Separator(dialect);
  if (fields.size() == 1 && fields[0].empty()) {
    out.append("\"\"");
    out.append(lineEnd);
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The separator goes before every field but the first, so n fields give n-1 separators. An
    // empty span writes only lineEnd.
    if (i > 0) out.push_back(separator);
    AppendField(out, fields[i], separator);
  }
  out.append(lineEnd);
}

}  // namespace gridwise::records
