// The output buffer hands its writer blocks that end where a caller's piece
// ends (an Append, or a Reserve and its Commit), never inside one: the CLI
// writes each block whole before an interrupt acts, so this is what keeps an
// interrupted run's output to whole records.
#include "records/write/output_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace gridwise::records {
namespace {

struct Pieces {
  std::string written;
  std::vector<std::size_t> writeEnds;  // offset after each write call
};

OutputBuffer::WriteFunction Recorder(Pieces& pieces) {
  return [&pieces](std::string_view bytes) {
    pieces.written += bytes;
    pieces.writeEnds.push_back(pieces.written.size());
    return true;
  };
}

// Piece sizes around the buffer's capacity (256) and its direct-write
// threshold (a sixteenth: 16), in an order that leaves every remainder.
constexpr std::size_t kSizes[] = {1, 15, 16, 17, 100, 200, 255, 256, 257, 1000, 3, 60};

TEST(OutputBuffer, WritesEndWhereAppendsEnd) {
  Pieces pieces;
  std::set<std::size_t> pieceEnds{0};
  std::string appended;
  {
    OutputBuffer out(Recorder(pieces), 256);
    for (int round = 0; round < 40; ++round) {
      for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const std::size_t size = kSizes[(i * 7 + round) % std::size(kSizes)];
        const std::string piece(size, static_cast<char>('a' + (round + i) % 26));
        if ((round + i) % 3 == 0 && size <= 256) {
          char* at = out.Reserve(size);  // a row written in place
          std::memcpy(at, piece.data(), size);
          out.Commit(at + size);
        } else {
          out.Append(piece);
        }
        appended += piece;
        pieceEnds.insert(appended.size());
      }
    }
    ASSERT_TRUE(out.Flush());
  }
  EXPECT_EQ(pieces.written, appended);
  ASSERT_GT(pieces.writeEnds.size(), 100u);
  for (std::size_t end : pieces.writeEnds)
    EXPECT_TRUE(pieceEnds.count(end)) << "a write ends inside a piece, at " << end;
}

TEST(OutputBuffer, ShrunkInMemoryBufferGrowsAgain) {
  OutputBuffer out(OutputBuffer::InMemory, 64);
  const std::string large(10000, 'x');
  out.Append(large);
  EXPECT_EQ(out.Text(), large);
  out.ClearAndShrink(64);
  EXPECT_TRUE(out.Text().empty());
  out.Append("row\n");
  out.Append(large);
  EXPECT_EQ(out.Text(), "row\n" + large);
}

TEST(OutputBuffer, FailedWriteDropsLaterOutputAndKeepsErrno) {
  int calls = 0;
  OutputBuffer out(
      [&calls](std::string_view) {
        ++calls;
        errno = ENOSPC;
        return false;
      },
      64);
  EXPECT_TRUE(out.Flush());  // nothing to write: no write made
  EXPECT_EQ(calls, 0);
  out.Append(std::string(100, 'x'));
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.SavedErrno(), ENOSPC);
  out.Append(std::string(100, 'y'));
  EXPECT_FALSE(out.Flush());
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gridwise::records
