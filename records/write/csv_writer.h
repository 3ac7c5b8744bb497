// Comma-separated rows: the columns of the tab-separated form, each text
// field quoted as RFC 4180 asks when it holds the separator, a double quote
// or a line break ("53° 07' 48.86"" N" within quotes). A comment line is one
// such field. The separator is ',', or ';' where the settings ask for it (a
// semicolon table's output).
#pragma once

#include "records/write/row_writer.h"

namespace gridwise::records {

class CsvWriter final : public TsvWriter {
 public:
  CsvWriter(OutputBuffer& out, const OutputSettings& settings)
      : TsvWriter(out, settings, records::Separator(OutputDialect(settings))) {}

 private:
  void PutText(std::string_view text) override;
};

}  // namespace gridwise::records
