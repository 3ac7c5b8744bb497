// The chunk pipeline when the system gives fewer threads than asked: the run
// goes on with those it has, or on the calling thread, with the same output.
#include "cli/pipeline/chunk_pipeline.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

namespace gridwise::cli {
namespace {

std::atomic<int> threadsLeft{0};

// A system with threadsLeft threads to give.
std::thread StartFewThreads(std::function<void()> work) {
  if (threadsLeft-- <= 0)
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  return std::thread(std::move(work));
}

std::string ConvertAll(unsigned workers, int available) {
  threadsLeft = available;
  std::string out;
  const records::ConvertSettings settings;
  const records::OutputSettings output;
  ChunkPipeline pipeline(
      workers, [&](Chunk& chunk) { out += chunk.output.Text(); }, StartFewThreads);
  for (int c = 0; c < 40; ++c) {
    Chunk& chunk = pipeline.Acquire();
    chunk.Reset();
    chunk.settings = &settings;
    chunk.outputSettings = &output;
    chunk.inputName = "test";
    chunk.firstLine = 1 + 100ull * c;
    for (int i = 0; i < 100; ++i) {
      chunk.input += i % 3 ? std::to_string(50 + i % 9) + ".5 -" + std::to_string(c % 5) + ".25"
                           : "SH " + std::to_string(100 + i) + " " + std::to_string(200 + c);
      chunk.input += '\n';
    }
    pipeline.Submit();
  }
  pipeline.Drain();
  return out;
}

TEST(ChunkPipeline, FewerThreadsThanAskedGiveTheSameOutput) {
  const std::string one = ConvertAll(0, 0);
  ASSERT_EQ(std::count(one.begin(), one.end(), '\n'), 4000);
  for (int available : {0, 1, 3}) EXPECT_TRUE(ConvertAll(8, available) == one) << available;
}

}  // namespace
}  // namespace gridwise::cli
