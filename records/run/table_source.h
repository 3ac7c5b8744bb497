// A CSV or TSV table as a source: its header record chooses the position
// columns (by name, or as --columns names them), then blocks of whole records
// follow, each split into fields once, by the worker that converts it.
#pragma once

#include <string>
#include <string_view>

#include "records/read/csv_blocks.h"
#include "records/run/source.h"

namespace gridwise::records {

// The bytes of a table's chunk: a row of a few bytes can give some hundred
// (two numbers near 1e308 written out), so a table's chunk holds less input
// than a chunk of lines, to keep its output under about 2.5 MiB too.
inline constexpr std::size_t TableChunkBytes = std::size_t{1} << 14;

class TableSource final : public Source {
 public:
  // columnsOption: --columns, empty when not given.
  TableSource(std::string_view name, ReadFunction read, TableDialect dialect,
              std::string_view columnsOption, const ConvertSettings& settings,
              const OutputSettings& output);
  SourceResult Fill(Chunk& chunk) override;

 private:
  // The table's columns from its header; false (with a usage error's
  // message) when the header finds none or could mean two.
  bool StartTable(const Record& header, std::string& problem);
  void Begin(Chunk& chunk, unsigned long long line);

  std::string_view name_;
  CsvBlockReader reader_;
  TableDialect dialect_;
  std::string_view columnsOption_;
  const ConvertSettings& settings_;
  const OutputSettings& output_;
  TableInput table_;
  bool started_ = false;      // the header has been read
  bool headerSent_ = false;   // a chunk has carried the header
};

}  // namespace gridwise::records
