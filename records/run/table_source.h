// A CSV or TSV table as a source: its head is read first (the encoding, the
// delimiter, the line ends: see table_head.h), then its header record chooses
// the position columns (by name, or as --columns names them), then blocks of
// whole records follow, each split into fields once, by the worker that
// converts it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/csv_blocks.h"
#include "records/run/batch_settings.h"
#include "records/run/source.h"

namespace gridwise::records {

// The bytes of a table's chunk: a row of a few bytes can give some hundred
// (two numbers near 1e308 written out), so a table's chunk holds less input
// than a chunk of lines, to keep its output under about 2.5 MiB too.
inline constexpr std::size_t TableChunkBytes = std::size_t{1} << 14;

class TableSource final : public Source {
 public:
  // candidates: the delimiters the table may have (DelimiterCandidates).
  // form: how the run's tables are written, decided by its first table.
  TableSource(std::string_view name, ReadFunction read, std::vector<TableDialect> candidates,
              const BatchSettings& settings, TableOutputForm& form);
  SourceResult Fill(Chunk& chunk) override;

 private:
  // The table's columns from its header; false (with a usage error's
  // message) when the header finds none or could mean two.
  bool StartTable(const Record& header, std::string& problem);
  void Begin(Chunk& chunk, unsigned long long line);

  std::string_view name_;
  ReadFunction read_;  // until the head is read; then the reader's
  std::vector<TableDialect> candidates_;
  const BatchSettings& settings_;
  TableOutputForm& form_;
  // The head's findings: how the table is written.
  TableDialect dialect_ = TableDialect::Csv;
  bool byteOrderMark_ = false, crlf_ = false;
  std::optional<CsvBlockReader> reader_;  // once the head is read
  OutputSettings output_;  // the run's, laid out as the table's output follows it
  TableInput table_;
  bool started_ = false;      // the header has been read
  bool headerSent_ = false;   // a chunk has carried the header
};

}  // namespace gridwise::records
