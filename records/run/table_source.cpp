/*
 * Reads a CSV or TSV table as a source: the first Fill reads the table's head to choose its
 * dialect among the candidates and note its byte-order mark and line ends, then builds a block
 * reader that replays the head's bytes before reading on. The header record of the first block
 * picks the position columns and output form through StartTable, which may decide the
 * TableOutputForm shared by the run's tables; each block of records after it becomes one chunk,
 * the first of them flagged to write the header.
 */
#include "records/run/table_source.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "records/read/table_columns.h"
#include "records/read/table_head.h"
#include "records/read/table_messages.h"

namespace gridwise::records {
namespace {

// Only an easting/northing input narrows the columns sought; any other kind accepts either pair.
PairWanted WantedOf(const ConvertSettings& settings) {
  return settings.input == InputKind::EastNorth ? PairWanted::EastNorth : PairWanted::Any;
}

}  // namespace

TableSource::TableSource(std::string_view name, ReadFunction read,
                         std::vector<TableDialect> candidates, const BatchSettings& settings,
                         TableOutputForm& form)
    : name_(name),
      read_(std::move(read)),
      candidates_(std::move(candidates)),
      settings_(settings),
      form_(form),
      output_(settings.output) {}

bool TableSource::StartTable(const Record& header, std::string& problem) {
  std::vector<std::string_view> names;
  names.reserve(header.FieldCount());
  for (std::size_t i = 0; i < header.FieldCount(); ++i) names.push_back(header.Field(i));
  const ColumnChoice choice = ChoosePositionColumns(names, settings_.columns, WantedOf(settings_.convert));
  if (choice.problem != ColumnChoiceProblem::None) {
    problem = choice.message;
    // A header read as one field gets a hint built from that field and the dialect it was split
    // with.
    if (names.size() == 1) problem += OneColumnHint(names.front(), dialect_);
    return false;
  }
  TableRowRule& rule = table_.rule;
  rule.columns = choice.columns;
  rule.settings = settings_.convert;
  rule.settings.input = choice.columns.kind == TablePositionKind::EastNorth ? InputKind::EastNorth
                                                                            : InputKind::LatLong;
  // Columns found by name say which is the latitude; --columns names them
  // in the order --lonlat tells.
  if (settings_.columns.empty()) rule.settings.longitudeFirst = false;
  rule.headerFields = names.size();
  rule.dialect = dialect_;
  bool byteOrderMarkFirst = false;
  // The run's first table decides form_ here; byteOrderMarkFirst then says whether this table's
  // layout writes a byte-order mark before its header.
  output_ = TableOutput(settings_, form_, dialect_, byteOrderMark_, crlf_, byteOrderMarkFirst);
  table_.layout = MakeTableLayout(names, output_, dialect_);
  table_.layout.byteOrderMark = byteOrderMarkFirst;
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
  if (!reader_) {
    TableHead head = ReadTableHead(
        read_, {candidates_, settings_.columns, WantedOf(settings_.convert)}, TableChunkBytes);
    switch (head.problem) {
      case TableHeadProblem::None: break;
      // An input with no header record gives no rows and no error.
      case TableHeadProblem::NoHeader: return SourceResult::End;
      case TableHeadProblem::ReadError: return Fail(std::strerror(head.readErrno));
      case TableHeadProblem::Utf16:
      case TableHeadProblem::BareCarriageReturns:
      case TableHeadProblem::HeaderTooLong:
      case TableHeadProblem::DelimiterOpen:
        return Fail(std::move(head.message));
    }
    dialect_ = head.dialect;
    byteOrderMark_ = head.byteOrderMark;
    crlf_ = head.crlf;
    // Each block of whole records is one chunk of work; reading no more
    // than a chunk's bytes at a time keeps the blocks that size.
    reader_.emplace(
        [read = ReadAfter(std::move(head.bytes), std::move(read_), head.ended)](
            char* buffer, std::size_t size) {
          // Each read is capped at a chunk's bytes, whatever size the reader asks for.
          return read(buffer, std::min(size, TableChunkBytes));
        },
        dialect_, TableChunkBytes, MaxRecordBytes, head.firstLine);
  }
  CsvBlock block;
  for (;;) {
    switch (reader_->Next(block)) {
      case CsvBlockResult::Block: {
        std::string_view records = block.bytes;
        unsigned long long line = block.firstLine;
        if (!started_) {
          // The head left out blank lines before the header: it comes first.
          RecordSplitter splitter(records, dialect_, line);
          Record header;
          // A block holding no record yet moves on to the next block.
          if (!splitter.Next(header)) continue;
          std::string problem;
          if (!StartTable(header, problem)) return Fail(std::move(problem));
          records.remove_prefix(splitter.Offset());
          line = splitter.NextLine();
        }
        // Before the header is sent, an empty rest still makes a chunk, so a table of a header
        // alone writes its header.
        if (records.empty() && headerSent_) continue;
        Begin(chunk, line);
        chunk.input.assign(records);
        return SourceResult::Chunk;
      }
      case CsvBlockResult::TooLong:
        // A record too long before the header is the header itself, so the table cannot start.
        if (!started_) return Fail(HeaderTooLongMessage(MaxRecordBytes));
        Begin(chunk, block.firstLine);
        chunk.tooLong = true;
        return SourceResult::Chunk;
      case CsvBlockResult::End:
        return SourceResult::End;
      case CsvBlockResult::Error:
        return Fail(std::strerror(reader_->SavedErrno()));
    }
  }
}

}  // namespace gridwise::records
