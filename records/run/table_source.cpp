#include "records/run/table_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "records/read/table_columns.h"
#include "records/read/table_messages.h"

namespace gridwise::records {

TableSource::TableSource(std::string_view name, ReadFunction read, TableDialect dialect,
                         std::string_view columnsOption, const ConvertSettings& settings,
                         const OutputSettings& output)
    // Each block of whole records is one chunk of work; reading no more
    // than a chunk's bytes at a time keeps the blocks that size.
    : name_(name),
      reader_(
          [read = std::move(read)](char* buffer, std::size_t size) {
            return read(buffer, std::min(size, TableChunkBytes));
          },
          dialect, TableChunkBytes),
      dialect_(dialect),
      columnsOption_(columnsOption),
      settings_(settings),
      output_(output) {}

bool TableSource::StartTable(const Record& header, std::string& problem) {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < header.FieldCount(); ++i) names.push_back(header.Field(i));
  const PairWanted wanted =
      settings_.input == InputKind::EastNorth ? PairWanted::EastNorth : PairWanted::Any;
  const ColumnChoice choice = ChoosePositionColumns(names, columnsOption_, wanted);
  if (choice.problem != ColumnChoiceProblem::None) {
    problem = choice.message;
    return false;
  }
  TableRowRule& rule = table_.rule;
  rule.columns = choice.columns;
  rule.settings = settings_;
  rule.settings.input = choice.columns.kind == TablePositionKind::EastNorth ? InputKind::EastNorth
                                                                            : InputKind::LatLong;
  // Columns found by name say which is the latitude; --columns names them
  // in the order --lonlat tells.
  if (columnsOption_.empty()) rule.settings.longitudeFirst = false;
  rule.headerFields = names.size();
  rule.dialect = dialect_;
  table_.layout = MakeTableLayout(names, output_, dialect_);
  started_ = true;
  return true;
}

void TableSource::Begin(Chunk& chunk, unsigned long long line) {
  chunk.kind = ChunkKind::Table;
  chunk.outputSettings = &output_;
  chunk.inputName = name_;
  chunk.firstLine = line;
  chunk.table = &table_;
  chunk.tableHeader = !headerSent_;
  headerSent_ = true;
}

SourceResult TableSource::Fill(Chunk& chunk) {
  CsvBlock block;
  for (;;) {
    switch (reader_.Next(block)) {
      case CsvBlockResult::Block: {
        std::string_view records = block.bytes;
        unsigned long long line = block.firstLine;
        if (!started_) {
          RecordSplitter splitter(records, dialect_, line);
          Record header;
          while (splitter.Next(header) && header.Blank()) {
          }
          if (header.Blank()) continue;  // only blank lines so far
          std::string problem;
          if (!StartTable(header, problem)) return Fail(std::move(problem));
          records.remove_prefix(splitter.Offset());
          line = splitter.NextLine();
        }
        if (records.empty() && headerSent_) continue;
        Begin(chunk, line);
        chunk.input.assign(records);
        return SourceResult::Chunk;
      }
      case CsvBlockResult::TooLong:
        if (!started_) return Fail("the header record is " + TooLongRecordMessage(MaxRecordBytes));
        Begin(chunk, block.firstLine);
        chunk.tooLong = true;
        return SourceResult::Chunk;
      case CsvBlockResult::End:
        return SourceResult::End;
      case CsvBlockResult::Error:
        return Fail(std::strerror(reader_.SavedErrno()));
    }
  }
}

}  // namespace gridwise::records
