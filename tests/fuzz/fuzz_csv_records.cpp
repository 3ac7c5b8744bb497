// Any bytes as a CSV or TSV table: the fields the splitter gives, written
// back by the field writer and split again, are the same fields; the record
// ends the scan finds are the splitter's; cutting at the last record end of
// any prefix, or at the chunk lengths ChunkLength gives, splits nothing; and
// the block reader hands out every byte once, in whole records, whatever the
// read and block sizes, or skips what is longer than its bound; and the head
// reader, whatever it finds, hands every byte from the header on to the
// record reader once.
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/csv_blocks.h"
#include "records/read/csv_records.h"
#include "records/read/table_head.h"
#include "records/write/csv_fields.h"
#include "csv_test_support.h"

using namespace gridwise::records;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

using Fields = std::vector<std::string>;

struct Split {
  std::vector<Fields> records;
  std::vector<unsigned long long> lines;
  std::vector<std::size_t> ends;  // offset after each record
  bool lastUnterminated = false;
};

Split SplitAll(std::string_view bytes, TableDialect dialect, unsigned long long firstLine) {
  Split out;
  const std::size_t stop =
      test::EachRecord(bytes, dialect, firstLine, [&](const Record& record, std::size_t end) {
        out.records.push_back(test::FieldsOf(record));
        out.lines.push_back(record.firstLine);
        out.ends.push_back(end);
        out.lastUnterminated = record.problem == RecordProblem::UnterminatedQuote;
        Require(record.lineCount >= 1);
      });
  Require(stop == bytes.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  constexpr TableDialect kDialects[] = {TableDialect::Csv, TableDialect::Tsv,
                                        TableDialect::Semicolon};
  const TableDialect dialect = kDialects[data[0] % 3];
  const std::size_t cutAt = data[1];
  const std::size_t readSize = 1 + (data[2] & 15);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);

  const Split whole = SplitAll(bytes, dialect, 1);

  // Written back and split again: the same fields, with no problem.
  std::string written;
  for (const Fields& fields : whole.records) {
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    AppendRow(written, views, dialect);
  }
  {
    RecordSplitter again(written, dialect, 1);
    Record record;
    std::size_t i = 0;
    while (again.Next(record)) {
      Require(i < whole.records.size());
      Require(record.problem == RecordProblem::None);
      Require(record.FieldCount() == whole.records[i].size());
      for (std::size_t f = 0; f < record.FieldCount(); ++f) {
        Require(record.Field(f) == whole.records[i][f]);
      }
      ++i;
    }
    Require(i == whole.records.size());
  }

  // Every record end the splitter reaches by a line end is where the scan
  // finds the next record end.
  {
    ScanState state;
    std::size_t from = 0;
    for (std::size_t r = 0; r < whole.ends.size(); ++r) {
      const std::size_t end = whole.ends[r];
      // The last record may end without a line end, or within quotes.
      if (r + 1 == whole.ends.size() && (whole.lastUnterminated || bytes[end - 1] != '\n')) break;
      ScanState s = state;
      const std::size_t found = FindFirstRecordEnd(bytes.substr(from), s, dialect);
      Require(found > 0 && from + found == end);
      Require(s.AtRecordStart());
      from = end;
    }
  }

  // A cut at the last record end of a prefix splits no record.
  {
    const std::size_t prefix = std::min(bytes.size(), cutAt * bytes.size() / 255);
    ScanState state;
    const std::size_t cut = FindLastRecordEnd(bytes.substr(0, prefix), state, dialect);
    Require(cut <= prefix);
    const Split head = SplitAll(bytes.substr(0, cut), dialect, 1);
    const auto lines = static_cast<unsigned long long>(
        std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
    const Split tail = SplitAll(bytes.substr(cut), dialect, 1 + lines);
    std::vector<Fields> joined = head.records;
    joined.insert(joined.end(), tail.records.begin(), tail.records.end());
    Require(joined == whole.records);
    std::vector<unsigned long long> joinedLines = head.lines;
    joinedLines.insert(joinedLines.end(), tail.lines.begin(), tail.lines.end());
    Require(joinedLines == whole.lines);
  }

  // Chunks cut from the whole by ChunkLength give the same records.
  {
    const std::size_t target = 1 + (cutAt & 63);
    std::string_view rest = bytes;
    unsigned long long line = 1;
    std::vector<Fields> joined;
    while (!rest.empty()) {
      const std::size_t length = ChunkLength(rest, target, dialect);
      Require(length > 0 && length <= rest.size());
      const std::string_view chunk = rest.substr(0, length);
      const Split part = SplitAll(chunk, dialect, line);
      joined.insert(joined.end(), part.records.begin(), part.records.end());
      line += static_cast<unsigned long long>(std::count(chunk.begin(), chunk.end(), '\n'));
      rest.remove_prefix(length);
    }
    Require(joined == whole.records);
  }

  // The block reader, records never longer than its bound here.
  {
    CsvBlockReader reader(test::ReadInPieces(bytes, readSize), dialect, 1 + (data[2] >> 4) * 8,
                          bytes.size() + 1);
    std::string joined;
    CsvBlock block;
    for (;;) {
      const CsvBlockResult result = reader.Next(block);
      Require(result == CsvBlockResult::Block || result == CsvBlockResult::End);
      if (result == CsvBlockResult::End) break;
      Require(!block.bytes.empty());
      joined.append(block.bytes);
    }
    Require(joined == bytes.substr(ByteOrderMarkLength(bytes)));
  }

  // With a small bound, long records are skipped: what is handed out is
  // records of the input in order, their lines rising.
  {
    CsvBlockReader reader(test::ReadInPieces(bytes, readSize), dialect, 1 + (cutAt & 15),
                          1 + (cutAt >> 4) * 4);
    std::size_t handed = 0;
    unsigned long long line = 0;
    CsvBlock block;
    for (CsvBlockResult result; (result = reader.Next(block)) != CsvBlockResult::End;) {
      Require(result == CsvBlockResult::Block || result == CsvBlockResult::TooLong);
      Require(block.firstLine > line || (line == 0 && block.firstLine == 1));
      line = block.firstLine;
      handed += block.bytes.size();
      Require(bytes.find(block.bytes) != std::string_view::npos);
    }
    Require(handed <= bytes.size());
  }

  // The head: its delimiter one of the candidates, and what it read given
  // on whole, from the header's first byte to the input's end.
  {
    const std::vector<TableDialect> candidates(std::begin(kDialects), std::end(kDialects));
    const ReadFunction read = test::ReadInPieces(bytes, readSize);
    const TableHead head = ReadTableHead(read, {candidates, "", PairWanted::Any}, readSize);
    if (head.problem == TableHeadProblem::None) {
      Require(std::find(candidates.begin(), candidates.end(), head.dialect) != candidates.end());
      Require(!head.bytes.empty() && head.bytes.front() != '\n');
      const ReadFunction after = ReadAfter(head.bytes, read, head.ended);
      std::string rest;
      char buffer[64];
      for (long long got; (got = after(buffer, sizeof buffer)) > 0;)
        rest.append(buffer, static_cast<std::size_t>(got));
      Require(rest.size() <= bytes.size() && bytes.ends_with(rest));
      Require(rest.starts_with(head.bytes));
    }
  }
  return 0;
}
