// A table's start judged before its records are read: the delimiter its
// header shows (or leaves open), its byte-order mark and line ends, and the
// inputs refused whole with their cause. Each case is read a few bytes at a
// time, as a pipe gives them.
#include "records/read/table_head.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "csv_test_support.h"
#include "tests/case_name.h"

namespace gridwise::records {
namespace {

using Problem = TableHeadProblem;
constexpr auto Comma = TableDialect::Csv;
constexpr auto Semi = TableDialect::Semicolon;
constexpr auto Tab = TableDialect::Tsv;
const std::vector<TableDialect> kCsv = {Comma, Semi, Tab};  // a .csv's candidates
const std::vector<TableDialect> kTsv = {Tab};

struct HeadCase {
  const char* name;
  std::string input;
  std::vector<TableDialect> candidates;
  const char* columns;  // --columns
  Problem problem;
  TableDialect dialect;
  bool byteOrderMark, crlf;
  unsigned long long firstLine;
  const char* inMessage;  // a text the message holds
};

const HeadCase kHeads[] = {
    {"comma", "lat,lon\n1,2\n", kCsv, "", Problem::None, Comma, false, false, 1, ""},
    {"semicolon_with_mark_and_crlf", "\xEF\xBB\xBFName;Lat;Lon\r\nCaf\xC3\xA9;53,1;-4,1\r\n", kCsv, "",
     Problem::None, Semi, true, true, 1, ""},
    {"tab_in_a_csv", "ngr\tnote\nSH 1 1\tx\n", kCsv, "", Problem::None, Tab, false, false, 1, ""},
    {"one_column_takes_the_first", "gridref\nSH 1 1\n", kCsv, "", Problem::None, Comma, false, false, 1, ""},
    {"tsv_splits_at_tabs_only", "a,b;c\tngr\n", kTsv, "", Problem::None, Tab, false, false, 1, ""},
    {"no_line_end", "lat;lon", kCsv, "", Problem::None, Semi, false, false, 1, ""},
    {"blank_lines_before", "\n\r\n\nlat;lon\n", kCsv, "", Problem::None, Semi, false, false, 4, ""},
    // A separator within quotes does not split the header.
    {"quoted_separator", "\"a;b\",lat,lon\n", kCsv, "", Problem::None, Comma, false, false, 1, ""},
    {"quoted_line_break", "\"site\nname\";lat;lon\r\n", kCsv, "", Problem::None, Semi, false, true, 1, ""},
    // Splitting at two: the reading that finds the position columns wins.
    {"settled_by_columns", "Name, full\tlat\tlon\n", kCsv, "", Problem::None, Tab, false, false, 1, ""},
    {"settled_by_grid_ref", "lat,lon;ngr\n", kCsv, "", Problem::None, Semi, false, false, 1, ""},
    {"open_no_reading_fits", "lat;lon,x;y\n", kCsv, "", Problem::DelimiterOpen, Comma, false, false, 1,
     "splits at commas (2 fields) and at semicolons (3 fields), and no reading"},
    {"open_every_reading_fits", "a,b;c\n", kCsv, "1", Problem::DelimiterOpen, Comma, false, false, 1,
     "more than one reading finds position columns; name the delimiter with --delimiter"},
    {"delimiter_named", "a,b;c\n", {Semi}, "1", Problem::None, Semi, false, false, 1, ""},
    // Nothing to read: no table, no message.
    {"empty", "", kCsv, "", Problem::NoHeader, Comma, false, false, 1, ""},
    {"blank_lines_only", "\n\r\n\r", kCsv, "", Problem::NoHeader, Comma, false, false, 1, ""},
    {"mark_only", "\xEF\xBB\xBF", kCsv, "", Problem::NoHeader, Comma, false, false, 1, ""},
    // Refused whole, naming the cause.
    {"utf16_little_endian", std::string("\xFF\xFEl\0a\0t\0", 8), kCsv, "", Problem::Utf16, Comma,
     false, false, 1, "UTF-16 (little-endian)"},
    {"utf16_big_endian", std::string("\xFE\xFF\0l\0a", 6), kCsv, "", Problem::Utf16, Comma, false,
     false, 1, "UTF-16 (big-endian)"},
    {"utf16_without_mark", std::string("l\0a\0t\0,\0", 8), kCsv, "", Problem::Utf16, Comma, false,
     false, 1, "iconv -f UTF-16 -t UTF-8"},
    {"bare_carriage_returns", "lat,lon\r53.1,-3.9\r", kCsv, "", Problem::BareCarriageReturns, Comma,
     false, false, 1, "carriage return alone"},
    {"carriage_return_in_quotes_is_text", "\"a\rb\",lat,lon\n", kCsv, "", Problem::None, Comma, false,
     false, 1, ""},
    {"header_too_long", std::string(MaxRecordBytes + 10, 'a') + ",lat,lon\n", kCsv, "",
     Problem::HeaderTooLong, Comma, false, false, 1, "runs past 1 MiB"},
    // The bound is the header's own bytes, its line end not counted.
    {"header_one_byte_too_long", std::string(MaxRecordBytes - 7, 'a') + ",lat,lon\n", kCsv, "",
     Problem::HeaderTooLong, Comma, false, false, 1, "runs past 1 MiB"},
    // Three blank lines put the end of a read at its CR.
    {"header_of_the_longest_length", "\n\n\n" + std::string(MaxRecordBytes - 8, 'a') + ",lat,lon\r\n",
     kCsv, "", Problem::None, Comma, false, true, 4, ""},
};

class TableHeads : public ::testing::TestWithParam<HeadCase> {};

TEST_P(TableHeads, MatchTable) {
  const HeadCase& c = GetParam();
  // Once the input has ended it is not read again: a terminal would wait
  // for a second end.
  bool ended = false;
  const ReadFunction pieces = test::ReadInPieces(c.input, 5);
  const ReadFunction read = [&ended, &pieces](char* buffer, std::size_t size) {
    EXPECT_FALSE(ended) << "read again after the end";
    const long long got = pieces(buffer, size);
    ended = ended || got == 0;
    return got;
  };
  const TableHead head = ReadTableHead(read, {c.candidates, c.columns, PairWanted::Any}, 7);
  ASSERT_EQ(head.problem, c.problem) << head.message;
  EXPECT_NE(head.message.find(c.inMessage), std::string::npos) << head.message;
  if (c.problem != Problem::None) return;
  EXPECT_EQ(head.dialect, c.dialect);
  EXPECT_EQ(head.byteOrderMark, c.byteOrderMark);
  EXPECT_EQ(head.crlf, c.crlf);
  EXPECT_EQ(head.firstLine, c.firstLine);
  // What was read goes on to the record reader: the input from the header
  // on, every byte of it once.
  std::string rest;
  char buffer[64];
  ReadFunction after = ReadAfter(head.bytes, read, head.ended);
  for (long long got; (got = after(buffer, sizeof buffer)) > 0;) rest.append(buffer, got);
  const std::size_t header = c.input.find_first_not_of("\r\n", ByteOrderMarkLength(c.input));
  EXPECT_EQ(rest, c.input.substr(header));
}

INSTANTIATE_TEST_SUITE_P(Table, TableHeads, ::testing::ValuesIn(kHeads),
                         gridwise::test::CaseName());

TEST(TableHeads, ReadErrorKeepsErrno) {
  const ReadFunction failing = [](char*, std::size_t) -> long long {
    errno = EIO;
    return -1;
  };
  const TableHead head = ReadTableHead(failing, {kCsv, "", PairWanted::Any}, 16);
  EXPECT_EQ(head.problem, Problem::ReadError);
  EXPECT_EQ(head.readErrno, EIO);
}

}  // namespace
}  // namespace gridwise::records
