// The chunk pipeline when the system gives fewer threads than asked, or runs
// out of memory on a worker or on the calling thread: the run goes on with
// what it has and the output is the same; where it cannot go on, what was
// handed on is the chunks before the one that failed, whole, and nothing after.
#include "cli/pipeline/chunk_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <system_error>

namespace gridwise::cli {
namespace {

constexpr int ChunkCount = 40;
constexpr int LinesPerChunk = 100;

std::atomic<int> threadsLeft{0};

// A system with threadsLeft threads to give.
std::thread StartFewThreads(std::function<void()> work) {
  if (threadsLeft-- <= 0)
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  return std::thread(std::move(work));
}

std::thread::id callingThread;
std::atomic<int> failFromChunk{ChunkCount};  // chunks from this one fail on every thread

int ChunkIndex(const Chunk& chunk) {
  return static_cast<int>((chunk.firstLine - 1) / LinesPerChunk);
}

// Memory runs out on the workers for every third chunk.
void ShortOnWorkers(Chunk& chunk) {
  if (std::this_thread::get_id() != callingThread && ChunkIndex(chunk) % 3 == 1)
    throw std::bad_alloc();
  records::ConvertChunk(chunk);
}

// Memory runs out everywhere from chunk failFromChunk on.
void ShortFrom(Chunk& chunk) {
  if (ChunkIndex(chunk) >= failFromChunk) throw std::bad_alloc();
  records::ConvertChunk(chunk);
}

struct RunResult {
  std::string out;
  bool ranOut = false;
  unsigned workersLeft = 0;
};

RunResult ConvertAll(unsigned workers, int available,
               ChunkPipeline::Converter convert = records::ConvertChunk) {
  threadsLeft = available;
  callingThread = std::this_thread::get_id();
  RunResult run;
  const records::ConvertSettings settings;
  const records::OutputSettings output;
  ChunkPipeline pipeline(
      workers, [&](Chunk& chunk) { run.out += chunk.output.Text(); }, StartFewThreads, convert);
  try {
    for (int c = 0; c < ChunkCount; ++c) {
      Chunk& chunk = pipeline.Acquire();
      chunk.Reset();
      chunk.settings = &settings;
      chunk.outputSettings = &output;
      chunk.inputName = "test";
      chunk.firstLine = 1 + 1ull * LinesPerChunk * c;
      for (int i = 0; i < LinesPerChunk; ++i) {
        chunk.input += i % 3 ? std::to_string(50 + i % 9) + ".5 -" + std::to_string(c % 5) + ".25"
                             : "SH " + std::to_string(100 + i) + " " + std::to_string(200 + c);
        chunk.input += '\n';
      }
      pipeline.Submit();
    }
    pipeline.Drain();
  } catch (const std::bad_alloc&) {
    run.ranOut = true;
  }
  run.workersLeft = pipeline.Workers();
  return run;
}

// The output of the first `chunks` chunks.
std::string FirstChunks(const std::string& all, int chunks) {
  std::size_t end = 0;
  for (int line = 0; line < chunks * LinesPerChunk; ++line) end = all.find('\n', end) + 1;
  return all.substr(0, end);
}

TEST(ChunkPipeline, FewerThreadsThanAskedGiveTheSameOutput) {
  const std::string one = ConvertAll(0, 0).out;
  ASSERT_EQ(std::count(one.begin(), one.end(), '\n'), ChunkCount * LinesPerChunk);
  for (int available : {0, 1, 3}) EXPECT_TRUE(ConvertAll(8, available).out == one) << available;
}

TEST(ChunkPipeline, WorkersShortOfMemoryHandTheirChunksBack) {
  const std::string one = ConvertAll(0, 0).out;
  for (unsigned workers : {1u, 2u, 8u}) {
    const RunResult run = ConvertAll(workers, 8, ShortOnWorkers);
    EXPECT_FALSE(run.ranOut) << workers;
    EXPECT_TRUE(run.out == one) << workers;
    EXPECT_LT(run.workersLeft, workers) << workers;  // a worker stops at its first failure
  }
}

TEST(ChunkPipeline, CallingThreadShortOfMemoryStopsAfterWholeChunks) {
  const std::string one = ConvertAll(0, 0).out;
  for (int from : {0, 1, 17, ChunkCount - 1}) {
    failFromChunk = from;
    for (unsigned workers : {0u, 2u, 8u}) {
      const RunResult run = ConvertAll(workers, 8, ShortFrom);
      EXPECT_TRUE(run.ranOut) << from << " " << workers;
      EXPECT_TRUE(run.out == FirstChunks(one, from)) << from << " " << workers;
    }
  }
  failFromChunk = ChunkCount;
}

}  // namespace
}  // namespace gridwise::cli
