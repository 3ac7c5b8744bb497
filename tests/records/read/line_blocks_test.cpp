// The line block reader splits any byte stream into the lines a user wrote:
// no line lost, merged or split at the reader's or the blocks' boundaries,
// and each line numbered as it stands in the input.
#include "records/read/line_blocks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "records/read/csv_records.h"
#include "tests/case_name.h"

namespace {

using gridwise::records::FindLineEnds;
using gridwise::records::LineBlock;
using gridwise::records::LineBlockReader;
using gridwise::records::LineBlockResult;
using gridwise::records::LineSplitter;
using gridwise::records::ReadFunction;
using gridwise::test::CaseName;

// One row of the reader table: the input bytes, the longest line the reader is to accept, and the
// lines expected in order, with "!" standing for one line the reader reported as TooLong instead
// of handing out.
struct ReaderCase {
  const char* name;
  std::string input;
  std::size_t maxLineLength;
  std::vector<std::string> lines;  // "!" marks a line skipped as too long
};

// Each row runs from a file, from a pipe fed byte by byte and from memory with a blockBytes of 3,
// so the expected lines must come out the same however the input is cut. With a limit of 8,
// "12345678" fits, "123456789" becomes "!", and the "ab" after it is still its own line.
const ReaderCase kCases[] = {
    {"empty", "", 16, {}},
    {"two_lines", "a\nb\n", 16, {"a", "b"}},
    {"last_line_without_line_end", "a\nb", 16, {"a", "b"}},
    {"crlf", "53 -3\r\nSH 1 2\r\n", 16, {"53 -3", "SH 1 2"}},
    {"crlf_last_line_without_lf", "a\r\nb\r", 16, {"a", "b"}},
    {"inner_cr_kept", "a\rb\n", 16, {"a\rb"}},
    {"blank_lines_kept", "\n\r\n\nx\n", 16, {"", "", "", "x"}},
    {"byte_order_mark_dropped", "\xEF\xBB\xBF" "a\nb\n", 16, {"a", "b"}},
    {"byte_order_mark_of_a_short_input", "\xEF\xBB\xBF" "a", 16, {"a"}},
    {"line_of_exactly_max", "12345678\nab\n", 8, {"12345678", "ab"}},
    // The "\r" of a CRLF line does not count toward its length.
    {"crlf_line_of_exactly_max", "12345678\r\nab\r\n", 8, {"12345678", "ab"}},
    {"crlf_line_of_max_plus_one", "123456789\r\nab\r\n", 8, {"!", "ab"}},
    {"lf_line_of_max_plus_one", "123456789\nab\n", 8, {"!", "ab"}},
    {"crlf_line_of_exactly_max_at_end", "ab\n12345678\r", 8, {"ab", "12345678"}},
    {"line_over_max_is_skipped", "123456789abc\nab\n", 8, {"!", "ab"}},
    {"line_far_over_max", std::string(100, 'x') + "\nab", 8, {"!", "ab"}},
    {"over_max_at_end_without_line_end", "ab\n" + std::string(20, 'y'), 8, {"ab", "!"}},
    {"lines_across_block_boundaries", "aaaa\nbbbbbb\ncc\nddddddd\ne\n", 8,
     {"aaaa", "bbbbbb", "cc", "ddddddd", "e"}},
    {"nul_bytes_kept", std::string("a\0b\n", 4), 8, {std::string("a\0b", 3)}},
};

// Every line of every block, each block's first line checked against the
// lines before it.
std::vector<std::string> ReadAll(ReadFunction read, std::size_t maxLineLength,
                                 std::size_t blockBytes = 1 << 16) {
  // The second argument is left empty; any result other than Block or TooLong ends the loop, so a
  // Pause would fail the End check below.
  LineBlockReader reader(std::move(read), {}, maxLineLength, blockBytes);
  std::vector<std::string> lines;
  LineBlock block;
  LineBlockResult result;
  while ((result = reader.Next(block)) == LineBlockResult::Block ||
         result == LineBlockResult::TooLong) {
    // firstLine counts from 1 and a TooLong result takes a number too: for "123456789abc\nab\n"
    // with limit 8 the TooLong result has firstLine 1 and the block holding "ab" has firstLine 2.
    EXPECT_EQ(block.firstLine, lines.size() + 1);
    if (result == LineBlockResult::TooLong) {
      lines.push_back("!");
      continue;
    }
    // LineSplitter cuts the block's bytes into lines again, and the count it finds must match the
    // lineCount the reader gave for that block.
    LineSplitter splitter(block.bytes);
    std::size_t count = 0;
    for (std::string_view line; splitter.Next(line); ++count) lines.emplace_back(line);
    EXPECT_EQ(count, block.lineCount);
  }
  EXPECT_EQ(result, LineBlockResult::End);
  EXPECT_EQ(reader.Next(block), LineBlockResult::End);  // and stays at the end
  return lines;
}

// Wraps POSIX read(), which returns the number of bytes read, 0 at end of file and -1 on failure
// with errno set.
ReadFunction ReadFd(int fd) {
  return [fd](char* buffer, std::size_t size) -> long long { return ::read(fd, buffer, size); };
}

class LineBlockTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineBlockTable, FromAFile) {
  const ReaderCase& c = GetParam();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(c.input.data(), 1, c.input.size(), file);
  // fflush moves the written bytes out of the stdio buffer and rewind sets the descriptor's offset
  // back to 0, so read() on fileno(file) sees the whole input.
  std::fflush(file);
  std::rewind(file);
  EXPECT_EQ(ReadAll(ReadFd(fileno(file)), c.maxLineLength), c.lines);
  std::fclose(file);
}

TEST_P(LineBlockTable, FromAPipeFedByteByByte) {
  // Every read returns as little as possible: lines arrive in pieces.
  const ReaderCase& c = GetParam();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The writer thread sends one byte per write() and then closes its end, which is what lets
  // read() on the other end return 0 and the reader reach End.
  std::thread writer([&] {
    for (char ch : c.input) {
      if (::write(fds[1], &ch, 1) != 1) break;
    }
    ::close(fds[1]);
  });
  EXPECT_EQ(ReadAll(ReadFd(fds[0]), c.maxLineLength), c.lines);
  writer.join();
  ::close(fds[0]);
}

TEST_P(LineBlockTable, InBlocksOfThreeBytes) {
  const ReaderCase& c = GetParam();
  // ReadFromMemory serves the bytes of the string itself; 3 replaces ReadAll's default blockBytes
  // of 1 << 16.
  EXPECT_EQ(ReadAll(gridwise::records::ReadFromMemory(c.input), c.maxLineLength, 3), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, LineBlockTable, ::testing::ValuesIn(kCases), CaseName());

TEST(LineBlocks, BlocksOfShortLinesAreCutByCount) {
  std::string input;
  // Each line is 12 bytes; the expected counts are two blocks of MaxLinesPerBlock lines and one
  // with the rest, so blocks must be cut by their number of lines.
  for (int i = 0; i < 5000; ++i) input += "1e308 1e308\n";
  LineBlockReader reader(gridwise::records::ReadFromMemory(input));
  LineBlock block;
  std::vector<std::size_t> counts;
  while (reader.Next(block) == LineBlockResult::Block) counts.push_back(block.lineCount);
  using gridwise::records::MaxLinesPerBlock;
  EXPECT_EQ(counts, (std::vector<std::size_t>{MaxLinesPerBlock, MaxLinesPerBlock,
                                              5000 - 2 * MaxLinesPerBlock}));
}

TEST(LineBlocks, AnswersBeforeWaitingForInput) {
  // A terminal or a pipe: complete lines are handed out at once, then the
  // reader pauses before a read that would wait, and reads on after it.
  std::string input = "a\nb";
  bool waiting = true;
  int reads = 0;
  LineBlockReader reader(
      [&](char* buffer, std::size_t size) -> long long {
        ++reads;
        // Each call moves up to size bytes from the front of input into the buffer, so once input
        // is drained a call returns 0.
        const std::size_t n = std::min(size, input.size());
        input.copy(buffer, n);
        input.erase(0, n);
        return static_cast<long long>(n);
      },
      [&] { return waiting; });
  LineBlock block;
  // With nothing buffered and waiting true the reader pauses without reading.
  EXPECT_EQ(reader.Next(block), LineBlockResult::Pause);
  EXPECT_EQ(reads, 0);
  // The call after a Pause reads even though waiting is still true, and that one read takes all of
  // "a\nb".
  ASSERT_EQ(reader.Next(block), LineBlockResult::Block);
  EXPECT_EQ(block.bytes, "a\n");
  // reads is still 1: the reader pauses again rather than read a second time while waiting.
  EXPECT_EQ(reader.Next(block), LineBlockResult::Pause);  // "b" has no line end yet
  EXPECT_EQ(reads, 1);
  waiting = false;
  ASSERT_EQ(reader.Next(block), LineBlockResult::Block);
  EXPECT_EQ(block.bytes, "b");
  EXPECT_EQ(block.firstLine, 2u);
  EXPECT_EQ(reader.Next(block), LineBlockResult::End);
}

TEST(LineBlocks, ReportsAReadErrorWithItsErrno) {
  // read() on a descriptor opened on a directory fails with EISDIR; the reader must return Error
  // and keep that errno for SavedErrno.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineBlockReader reader(ReadFd(fd));
  LineBlock block;
  EXPECT_EQ(reader.Next(block), LineBlockResult::Error);
  EXPECT_EQ(reader.SavedErrno(), EISDIR);
  ::close(fd);
}

// most is the largest number of line ends to count; end is the offset just past the last one
// counted, 0 when none is.
struct EndsCase {
  const char* name;
  std::string text;
  std::size_t most, count, end;
};

// "a\nb\nc\nd\n" with most 3 counts the line ends at offsets 1, 3 and 5 and stops, so end is 6
// though a fourth follows; twenty line ends with most 13 end at 13.
const EndsCase kEnds[] = {
    {"none", "abc", 5, 0, 0},
    {"all_fewer_than_most", "a\nbb\nccc", 5, 2, 5},
    {"stops_at_most_within_a_word", "a\nb\nc\nd\n", 3, 3, 6},
    {"stops_at_most_across_words", std::string(20, '\n'), 13, 13, 13},
    {"last_byte", "abcdefghijklmno\n", 9, 1, 16},
    {"zero_wanted", "\n\n", 0, 0, 0},
};

class LineEndsTable : public ::testing::TestWithParam<EndsCase> {};

TEST_P(LineEndsTable, CountsAndEnd) {
  const EndsCase& c = GetParam();
  const auto found = FindLineEnds(c.text, c.most);
  EXPECT_EQ(found.count, c.count);
  EXPECT_EQ(found.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEndsTable, ::testing::ValuesIn(kEnds), CaseName());

}  // namespace
