/*
 * Writes one text field for CsvWriter, quoting it and doubling each quote inside it only where the
 * separator, a quote, a CR or an LF would otherwise split or change it.
 */
#include "records/write/csv_writer.h"

#include "records/write/csv_fields.h"

namespace gridwise::records {

void CsvWriter::PutText(std::string_view text) {
  if (!FieldNeedsQuotes(text, Separator())) {
    out_.Append(text);
    return;
  }
  out_.Append('"');
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    out_.Append(text.substr(0, quote + 1));
    out_.Append('"');  // a quote inside a quoted field is doubled
    text.remove_prefix(quote + 1);
  }
  out_.Append(text);
  out_.Append('"');
}

}  // namespace gridwise::records
