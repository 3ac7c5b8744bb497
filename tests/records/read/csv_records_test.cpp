// CSV and TSV records: the splitter, the record-end finder that cuts chunks,
// and the block reader, over a table of edge cases.
#include "records/read/csv_blocks.h"
#include "records/read/csv_records.h"
#include "records/read/table_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv_test_support.h"
#include "tests/case_name.h"

namespace gridwise::records {
namespace {

struct SplitRecord {
  std::vector<std::string> fields;
  unsigned long long line;
  RecordProblem problem = RecordProblem::None;
};

struct SplitCase {
  const char* name;
  std::string input;
  TableDialect dialect;
  std::vector<SplitRecord> records;
};

constexpr auto Csv = TableDialect::Csv;
constexpr auto Tsv = TableDialect::Tsv;
constexpr auto Semicolon = TableDialect::Semicolon;
constexpr auto Unterminated = RecordProblem::UnterminatedQuote;
constexpr auto AfterQuote = RecordProblem::TextAfterQuote;

const SplitCase kSplit[] = {
    {"plain", "a,b,c\n1,2,3\n", Csv, {{{"a", "b", "c"}, 1}, {{"1", "2", "3"}, 2}}},
    {"no_final_line_end", "a,b\n1,2", Csv, {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"crlf", "a,b\r\n1,2\r\n", Csv, {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"crlf_no_final_lf", "a,b\r\n1,2\r", Csv, {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"cr_within_field_kept", "a\rb,c\n", Csv, {{{"a\rb", "c"}, 1}}},
    {"quoted_comma", "\"Snowdon, summit\",SH 60986 54381\n", Csv,
     {{{"Snowdon, summit", "SH 60986 54381"}, 1}}},
    {"doubled_quotes", "\"say \"\"hi\"\"\",x\n", Csv, {{{"say \"hi\"", "x"}, 1}}},
    {"only_a_doubled_quote", "\"\"\"\"\n", Csv, {{{"\""}, 1}}},
    {"line_break_in_field", "id,note\n1,\"two\nlines\"\n2,x\n", Csv,
     {{{"id", "note"}, 1}, {{"1", "two\nlines"}, 2}, {{"2", "x"}, 4}}},
    {"crlf_in_quoted_field_kept", "\"a\r\nb\"\r\n", Csv, {{{"a\r\nb"}, 1}}},
    {"empty_fields", ",,\n", Csv, {{{"", "", ""}, 1}}},
    {"empty_last_field", "a,b,\n", Csv, {{{"a", "b", ""}, 1}}},
    {"empty_last_field_at_end", "a,", Csv, {{{"a", ""}, 1}}},
    {"quoted_empty", "\"\",x\n", Csv, {{{"", "x"}, 1}}},
    {"blank_lines", "a\n\n\r\nb\n", Csv, {{{"a"}, 1}, {{}, 2}, {{}, 3}, {{"b"}, 4}}},
    {"ragged_rows_kept", "a,b,c\n1\n1,2,3,4\n", Csv,
     {{{"a", "b", "c"}, 1}, {{"1"}, 2}, {{"1", "2", "3", "4"}, 3}}},
    {"quote_within_unquoted_is_a_byte", "5'3\",x\n", Csv, {{{"5'3\"", "x"}, 1}}},
    {"text_after_closing_quote", "\"ab\"c,d\n", Csv, {{{"abc", "d"}, 1, AfterQuote}}},
    {"unterminated_quote", "a\n\"open,\nrest", Csv, {{{"a"}, 1}, {{"open,\nrest"}, 2, Unterminated}}},
    {"quote_opens_quoted_line_break", "\"a\nb", Csv, {{{"a\nb"}, 1, Unterminated}}},
    {"tsv_plain", "name\tgridref\nSnowdon\tSH 60986 54381\n", Tsv,
     {{{"name", "gridref"}, 1}, {{"Snowdon", "SH 60986 54381"}, 2}}},
    {"tsv_comma_is_a_byte", "a,b\tc\n", Tsv, {{{"a,b", "c"}, 1}}},
    {"tsv_quoted_tab", "\"a\tb\"\tc\n", Tsv, {{{"a\tb", "c"}, 1}}},
    {"utf8_kept", "Ynys Môn,é\n", Csv, {{{"Ynys Môn", "é"}, 1}}},
    {"nul_byte_kept", std::string("a\0b,c\n", 6), Csv, {{{std::string("a\0b", 3), "c"}, 1}}},
    // Fields longer than a word, with the separator or line end at each place in it.
    {"long_fields", "abcdefghij,klmnopq,rstuvwxyzABCDEFG\nabcdefg\r\n0123456789abcdef\n", Csv,
     {{{"abcdefghij", "klmnopq", "rstuvwxyzABCDEFG"}, 1}, {{"abcdefg"}, 2}, {{"0123456789abcdef"}, 3}}},
    {"long_high_bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\n", Csv,
     {{{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}, 1}}},
    {"long_quoted_then_text", "\"Snowdon, summit\" cairn and trig,\"a \"\"b\"\" c\"d e f g h\n", Csv,
     {{{"Snowdon, summit cairn and trig", "a \"b\" cd e f g h"}, 1, AfterQuote}}},
    {"semicolon_comma_is_a_byte", "Lat;Lon\r\n53,0685;\"-4,07;63\"\r\n", Semicolon,
     {{{"Lat", "Lon"}, 1}, {{"53,0685", "-4,07;63"}, 2}}},
    {"long_tsv_comma_kept", "a,b,c,d,e,f,g,h\tlong field here\n", Tsv,
     {{{"a,b,c,d,e,f,g,h", "long field here"}, 1}}},
};

std::vector<SplitRecord> SplitAll(std::string_view bytes, TableDialect dialect,
                                  unsigned long long firstLine = 1) {
  std::vector<SplitRecord> out;
  test::EachRecord(bytes, dialect, firstLine, [&](const Record& record, std::size_t) {
    out.push_back({test::FieldsOf(record), record.firstLine, record.problem});
  });
  return out;
}

// The same fields on the same lines, record by record.
void ExpectSameRecords(const std::vector<SplitRecord>& got, const std::vector<SplitRecord>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].fields, want[i].fields);
    EXPECT_EQ(got[i].line, want[i].line);
  }
}

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesTheFieldsAndFirstLines) {
  const SplitCase& c = GetParam();
  const std::vector<SplitRecord> got = SplitAll(c.input, c.dialect);
  ASSERT_EQ(got.size(), c.records.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].fields, c.records[i].fields);
    EXPECT_EQ(got[i].line, c.records[i].line);
    EXPECT_EQ(got[i].problem, c.records[i].problem);
  }
}

// Cutting anywhere at FindLastRecordEnd and splitting the two pieces apart
// gives the same records as splitting the whole: a chunk never splits a
// record, and line numbers carry over.
TEST_P(CsvSplit, ChunkCutsNeverSplitARecord) {
  const SplitCase& c = GetParam();
  const std::vector<SplitRecord> whole = SplitAll(c.input, c.dialect);
  for (std::size_t readSoFar = 0; readSoFar <= c.input.size(); ++readSoFar) {
    SCOPED_TRACE(readSoFar);
    ScanState state;
    const std::size_t cut = FindLastRecordEnd(std::string_view(c.input).substr(0, readSoFar), state, c.dialect);
    ASSERT_LE(cut, readSoFar);
    if (cut > 0) {
      ASSERT_EQ(c.input[cut - 1], '\n');
    }
    std::vector<SplitRecord> parts = SplitAll(std::string_view(c.input).substr(0, cut), c.dialect);
    const std::vector<SplitRecord> rest =
        SplitAll(std::string_view(c.input).substr(cut), c.dialect,
                 1 + std::count(c.input.begin(), c.input.begin() + cut, '\n'));
    parts.insert(parts.end(), rest.begin(), rest.end());
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(parts, whole));
  }
}

// Scanning in two steps, the state carried between them, finds the same cut
// as scanning at once.
TEST_P(CsvSplit, ScanStateCarriesAcrossBlocks) {
  const SplitCase& c = GetParam();
  ScanState once;
  const std::size_t whole = FindLastRecordEnd(c.input, once, c.dialect);
  for (std::size_t split = 0; split <= c.input.size(); ++split) {
    ScanState state;
    const std::string_view input(c.input);
    const std::size_t first = FindLastRecordEnd(input.substr(0, split), state, c.dialect);
    const std::size_t second = FindLastRecordEnd(input.substr(split), state, c.dialect);
    EXPECT_EQ(second > 0 ? split + second : first, whole) << split;
    EXPECT_EQ(state.quote, once.quote) << split;
  }
}

// The scan that jumps between quotes agrees with stepping a byte at a time
// (FindFirstRecordEnd, repeated) on inputs thick with quotes, separators and
// line ends, in every dialect and from every starting state.
TEST(CsvRecords, LastRecordEndAgreesWithStepping) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  constexpr char kBytes[] = {'a', ',', '\t', ';', '"', '\n', '\r', ' '};
  for (int round = 0; round < 20000; ++round) {
    std::string input(next() % 24, 'a');
    for (char& c : input) c = kBytes[(next() >> 8) % sizeof kBytes];
    for (const TableDialect dialect : {TableDialect::Csv, TableDialect::Tsv, TableDialect::Semicolon}) {
      for (const QuoteState start : {QuoteState::FieldStart, QuoteState::Unquoted,
                                     QuoteState::Quoted, QuoteState::QuoteSeen}) {
        ScanState stepped{start};
        std::size_t expected = 0;
        for (std::size_t at = 0; at < input.size();) {
          const std::size_t end =
              FindFirstRecordEnd(std::string_view(input).substr(at), stepped, dialect);
          if (end == 0) break;
          at += end;
          expected = at;
        }
        ScanState jumped{start};
        EXPECT_EQ(FindLastRecordEnd(input, jumped, dialect), expected) << input;
        EXPECT_EQ(jumped.quote, stepped.quote) << input;
      }
    }
  }
}

// A block cut into chunks of any target size: each chunk ends at a record
// end (but the input's last), and the chunks split apart, each from the line
// where it starts, give the records of the whole.
TEST_P(CsvSplit, ChunksOfAnySizeGiveTheSameRecords) {
  const SplitCase& c = GetParam();
  const std::vector<SplitRecord> whole = SplitAll(c.input, c.dialect);
  for (std::size_t target = 1; target <= c.input.size() + 1; ++target) {
    SCOPED_TRACE(target);
    std::string_view rest(c.input);
    unsigned long long line = 1;
    std::vector<SplitRecord> parts;
    while (!rest.empty()) {
      const std::size_t length = ChunkLength(rest, target, c.dialect);
      ASSERT_GT(length, 0u);
      ASSERT_LE(length, rest.size());
      const std::string_view chunk = rest.substr(0, length);
      if (length < rest.size()) {
        ASSERT_EQ(chunk.back(), '\n');
      }
      const std::vector<SplitRecord> records = SplitAll(chunk, c.dialect, line);
      parts.insert(parts.end(), records.begin(), records.end());
      line += std::count(chunk.begin(), chunk.end(), '\n');
      rest.remove_prefix(length);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(parts, whole));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CsvSplit, ::testing::ValuesIn(kSplit), gridwise::test::CaseName());

TEST(CsvRecords, ByteOrderMarkIsNotPartOfTheFirstField) {
  const std::string input = "\xEF\xBB\xBF\"lat\",lon\n";
  EXPECT_EQ(ByteOrderMarkLength(input), 3u);
  EXPECT_EQ(ByteOrderMarkLength("lat,lon"), 0u);
  EXPECT_EQ(ByteOrderMarkLength("\xEF\xBB"), 0u);
  const auto records = SplitAll(std::string_view(input).substr(3), Csv);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"lat", "lon"}));
}

TEST(CsvRecords, CountLineEndsAgreesWithCountingBytes) {
  // Past the words summed in one pass, at every alignment and with line
  // ends at the edges, next to bytes that differ from '\n' by one bit.
  std::string bytes;
  for (std::size_t i = 0; i < 5000; ++i)
    bytes.push_back(i % 7 == 0 || i % 13 == 1 ? '\n' : "\x0B\x8A\x0E\xFF" "a"[i % 5]);
  for (std::size_t from : {0, 1, 3, 7}) {
    for (std::size_t length : {0, 1, 7, 8, 9, 63, 2039, 2040, 2041, 4099}) {
      const std::string_view text = std::string_view(bytes).substr(from, length);
      EXPECT_EQ(CountLineEnds(text),
                static_cast<unsigned long long>(std::count(text.begin(), text.end(), '\n')))
          << from << " " << length;
    }
  }
}

TEST(CsvRecords, RecordSpanningLinesCountsThemAll) {
  RecordSplitter splitter("\"a\n\nb\",c\nd\n", Csv, 7);
  Record record;
  ASSERT_TRUE(splitter.Next(record));
  EXPECT_EQ(record.firstLine, 7u);
  EXPECT_EQ(record.lineCount, 3u);
  EXPECT_EQ(record.length, 8u);
  ASSERT_TRUE(splitter.Next(record));
  EXPECT_EQ(record.firstLine, 10u);
  EXPECT_FALSE(splitter.Next(record));
}

// A record's length is its bytes of input without its line end: LF, CRLF,
// or a CR at the very end; a CR within quotes is the field's.
TEST(CsvRecords, LengthLeavesOutTheLineEnd) {
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"ab,c\n", 4}, {"ab,c\r\n", 4}, {"ab,c\r", 4}, {"ab,c", 4}, {"\"a\r\"\r\n", 4},
      {"\"a\r", 3}, {"\r\n", 0}, {"\n", 0},
  };
  for (const auto& [input, length] : cases) {
    RecordSplitter splitter(input, Csv, 1);
    Record record;
    ASSERT_TRUE(splitter.Next(record));
    EXPECT_EQ(record.length, length) << input;
  }
}

// The block reader over an input read a few bytes at a time.
struct Blocks {
  std::vector<std::pair<unsigned long long, std::string>> blocks;  // first line, bytes
  std::vector<unsigned long long> tooLong;                         // lines of skipped records
};

Blocks ReadBlocks(const std::string& input, std::size_t blockBytes, std::size_t maxRecord,
                  std::size_t readSize) {
  CsvBlockReader reader(test::ReadInPieces(input, readSize), Csv, blockBytes, maxRecord);
  Blocks out;
  CsvBlock block;
  for (;;) {
    const CsvBlockResult result = reader.Next(block);
    if (result == CsvBlockResult::End) break;
    EXPECT_NE(result, CsvBlockResult::Error);
    if (result == CsvBlockResult::Error) break;
    if (result == CsvBlockResult::TooLong) {
      out.tooLong.push_back(block.firstLine);
    } else {
      out.blocks.emplace_back(block.firstLine, std::string(block.bytes));
    }
  }
  return out;
}

TEST(CsvBlockReader, BlocksHoldWholeRecordsWhateverTheReadSizes) {
  const std::string input = "\xEF\xBB\xBF\"a\nb\",c\r\n1,2\n\"x,\"\"y\"\"\",z\n,\nlast";
  const std::string body = input.substr(3);
  for (std::size_t readSize : {1, 2, 3, 5, 64}) {
    for (std::size_t blockBytes : {1, 4, 16, 1024}) {
      SCOPED_TRACE(std::to_string(readSize) + " " + std::to_string(blockBytes));
      const Blocks got = ReadBlocks(input, blockBytes, 64, readSize);
      EXPECT_TRUE(got.tooLong.empty());
      std::string joined;
      unsigned long long line = 1;
      for (const auto& [first, bytes] : got.blocks) {
        EXPECT_EQ(first, line);
        line += std::count(bytes.begin(), bytes.end(), '\n');
        joined += bytes;
        // Each block but the last ends at a record end.
        if (joined.size() < body.size()) {
          EXPECT_EQ(bytes.back(), '\n');
        }
      }
      EXPECT_EQ(joined, body);
    }
  }
}

TEST(CsvBlockReader, OverLongRecordIsSkippedWithItsLineAndTheRestRead) {
  const std::string longField = "\"" + std::string(100, 'x') + "\n" + std::string(50, 'y') + "\"";
  const std::string input = "a,b\n1," + longField + "\n2,3\n";
  for (std::size_t readSize : {1, 7, 1000}) {
    SCOPED_TRACE(readSize);
    const Blocks got = ReadBlocks(input, 8, 32, readSize);
    ASSERT_EQ(got.tooLong, (std::vector<unsigned long long>{2}));
    std::string joined;
    for (const auto& [first, bytes] : got.blocks) {
      joined += bytes;
      if (bytes == "2,3\n") {
        EXPECT_EQ(first, 4u);
      }
    }
    EXPECT_EQ(joined, "a,b\n2,3\n");
  }
}

// The bound holds for the record's own bytes, however the reads fall: one of
// exactly the longest length passes with CRLF even where a read ends at its
// CR, and one a byte longer is too long, skipped by the reader or, when its
// end came within a read, told by its length.
TEST(CsvBlockReader, RecordOfTheLongestLengthPassesWhateverTheReads) {
  const std::size_t max = 32;
  const std::string longest = "1," + std::string(max - 2, 'x');
  const std::string input = "a,b\n" + longest + "\r\n" + longest + "y\n2,3\n";
  for (std::size_t readSize : {1, 2, 3, 7, 1000}) {
    SCOPED_TRACE(readSize);
    const Blocks got = ReadBlocks(input, 8, max, readSize);
    std::vector<unsigned long long> tooLong = got.tooLong;
    std::vector<std::size_t> lengths;
    for (const auto& [first, bytes] : got.blocks) {
      test::EachRecord(bytes, Csv, first, [&](const Record& record, std::size_t) {
        if (record.length > max) tooLong.push_back(record.firstLine);
        lengths.push_back(record.length);
      });
    }
    EXPECT_EQ(tooLong, (std::vector<unsigned long long>{3}));
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), max), lengths.end());
  }
}

TEST(CsvBlockReader, UnterminatedQuoteReachesTheSplitterAtTheEnd) {
  const Blocks got = ReadBlocks("a\n\"open\n", 1024, 64, 3);
  ASSERT_EQ(got.blocks.size(), 2u);
  EXPECT_EQ(got.blocks[1].second, "\"open\n");
  const auto records = SplitAll(got.blocks[1].second, Csv);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].problem, Unterminated);
}

TEST(TableMessages, SayWhatIsWrong) {
  EXPECT_EQ(RecordProblemMessage(RecordProblem::None, Csv), "");
  EXPECT_EQ(RecordProblemMessage(Unterminated, Csv),
            "a quoted field is not closed before the end of the input");
  EXPECT_EQ(RecordProblemMessage(AfterQuote, Tsv),
            "text follows a closing quote before the next tab; it is kept in the field");
  EXPECT_EQ(TooLongRecordMessage(MaxRecordBytes), "record longer than 1 MiB skipped (a quote not closed?)");
  EXPECT_EQ(RaggedRowMessage(1, 3), "the row has 1 field, the header 3");
  EXPECT_EQ(RaggedRowMessage(4, 3), "the row has 4 fields, the header 3");
}

}  // namespace
}  // namespace gridwise::records
