// The line reader splits any byte stream into the lines a user wrote: no line
// lost, merged or split at the reader's block boundaries.
#include "records/read/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/case_name.h"

namespace {

using gridwise::records::Line;
using gridwise::records::LineReader;
using gridwise::records::ReadResult;
using gridwise::test::CaseName;

// A line over the limit comes back with tooLong set and is shown as "!" before the first
// maxLineLength bytes kept of it: "123456789\n" with limit 8 gives "!12345678".
struct ReaderCase {
  const char* name;
  std::string input;
  std::size_t maxLineLength;
  std::vector<std::string> lines;  // "!" in front marks a line cut as too long
};

// A line far over the limit is still one line: 100 x's give "!xxxxxxxx", the rest of them is
// dropped, and the "ab" after them comes out next.
const ReaderCase kCases[] = {
    {"empty", "", 16, {}},
    {"two_lines", "a\nb\n", 16, {"a", "b"}},
    {"last_line_without_line_end", "a\nb", 16, {"a", "b"}},
    {"crlf", "53 -3\r\nSH 1 2\r\n", 16, {"53 -3", "SH 1 2"}},
    {"crlf_last_line_without_lf", "a\r\nb\r", 16, {"a", "b"}},
    {"inner_cr_kept", "a\rb\n", 16, {"a\rb"}},
    {"blank_lines_kept", "\n\r\n\nx\n", 16, {"", "", "", "x"}},
    {"line_of_exactly_max", "12345678\nab\n", 8, {"12345678", "ab"}},
    // The "\r" of a CRLF line does not count toward its length.
    {"crlf_line_of_exactly_max", "12345678\r\nab\r\n", 8, {"12345678", "ab"}},
    {"crlf_line_of_max_plus_one", "123456789\r\nab\r\n", 8, {"!12345678", "ab"}},
    {"lf_line_of_max_plus_one", "123456789\nab\n", 8, {"!12345678", "ab"}},
    {"crlf_line_of_exactly_max_at_end", "ab\n12345678\r", 8, {"ab", "12345678"}},
    {"line_over_max_is_cut_and_skipped", "123456789abc\nab\n", 8, {"!12345678", "ab"}},
    {"line_far_over_max", std::string(100, 'x') + "\nab", 8, {"!xxxxxxxx", "ab"}},
    {"over_max_at_end_without_line_end", "ab\n" + std::string(20, 'y'), 8,
     {"ab", "!yyyyyyyy"}},
    {"lines_across_block_boundaries", "aaaa\nbbbbbb\ncc\nddddddd\ne\n", 8,
     {"aaaa", "bbbbbb", "cc", "ddddddd", "e"}},
    {"nul_bytes_kept", std::string("a\0b\n", 4), 8, {std::string("a\0b", 3)}},
};

std::vector<std::string> ReadAll(int fd, std::size_t maxLineLength) {
  LineReader reader(fd, maxLineLength);
  std::vector<std::string> lines;
  Line line;
  ReadResult result;
  // Any result other than Line ends the loop, and that result must then be End.
  while ((result = reader.Next(line)) == ReadResult::Line)
    lines.push_back((line.tooLong ? "!" : "") + std::string(line.text));
  EXPECT_EQ(result, ReadResult::End);
  EXPECT_EQ(reader.Next(line), ReadResult::End);  // and stays at the end
  return lines;
}

class LineReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineReaderTable, FromAFile) {
  const ReaderCase& c = GetParam();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(c.input.data(), 1, c.input.size(), file);
  // Flushing and rewinding makes read() on the stream's descriptor start at the first byte
  // written.
  std::fflush(file);
  std::rewind(file);
  EXPECT_EQ(ReadAll(fileno(file), c.maxLineLength), c.lines);
  std::fclose(file);
}

TEST_P(LineReaderTable, FromAPipeFedByteByByte) {
  // Every read returns as little as possible: lines arrive in pieces.
  const ReaderCase& c = GetParam();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Closing the write end after the last byte lets read() on the other end return 0, which the
  // reader turns into End.
  std::thread writer([&] {
    for (char ch : c.input) {
      if (::write(fds[1], &ch, 1) != 1) break;
    }
    ::close(fds[1]);
  });
  EXPECT_EQ(ReadAll(fds[0], c.maxLineLength), c.lines);
  writer.join();
  ::close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, LineReaderTable, ::testing::ValuesIn(kCases), CaseName());

TEST(LineReader, CallsTheHookBeforeEachRead) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "a\n", 2), 2);
  ::close(fds[1]);
  int calls = 0;
  // The hook runs before each read: the first Next reads "a\n" and returns it after one call; the
  // second must read again, gets 0 because the write end is closed, and returns End after the
  // second call.
  LineReader reader(fds[0], 16, [&] { ++calls; });
  Line line;
  ASSERT_EQ(reader.Next(line), ReadResult::Line);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reader.Next(line), ReadResult::End);
  EXPECT_EQ(calls, 2);
  ::close(fds[0]);
}

TEST(LineReader, ReportsAReadErrorWithItsErrno) {
  // read() on a directory descriptor fails with EISDIR, which the reader keeps for SavedErrno
  // after returning Error.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  Line line;
  EXPECT_EQ(reader.Next(line), ReadResult::Error);
  EXPECT_EQ(reader.SavedErrno(), EISDIR);
  ::close(fd);
}

}  // namespace
