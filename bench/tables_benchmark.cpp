// The cost of reading a table: CSV records split into fields against the
// plain lines of the line path, per row, on a chunk as a worker gets it; and
// the record-end scan the reader runs over each block.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>

#include "records/read/csv_records.h"

namespace {

using namespace gridwise::records;

constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

std::string Repeat(std::string_view row, std::size_t bytes) {
  std::string out;
  while (out.size() + row.size() <= bytes) out += row;
  return out;
}

// A spreadsheet row: an id, a quoted name with a comma, the grid reference.
const std::string kCsvChunk = Repeat("1042,\"Snowdon, summit\",SH 60986 54381\n", kChunkBytes);
const std::string kQuotedChunk =
    Repeat("1042,\"Snowdon \"\"Yr Wyddfa\"\"\nsummit\",SH 60986 54381\n", kChunkBytes);
const std::string kLineChunk = Repeat("SH 60986 54381\n", kChunkBytes);

void SplitRecords(benchmark::State& state, const std::string& chunk) {
  Record record;
  std::size_t rows = 0;
  for (auto _ : state) {
    RecordSplitter splitter(chunk, TableDialect::Csv, 1);
    while (splitter.Next(record)) {
      benchmark::DoNotOptimize(record.Field(record.FieldCount() - 1).data());
      ++rows;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(rows));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}

void BM_SplitCsvRecords(benchmark::State& state) { SplitRecords(state, kCsvChunk); }
void BM_SplitCsvRecordsQuoteHeavy(benchmark::State& state) { SplitRecords(state, kQuotedChunk); }

// The line path's split: one memchr per line.
void BM_SplitPlainLines(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    const char* at = kLineChunk.data();
    const char* end = at + kLineChunk.size();
    while (at < end) {
      const void* nl = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
      const char* stop = nl ? static_cast<const char*>(nl) : end;
      benchmark::DoNotOptimize(std::string_view(at, static_cast<std::size_t>(stop - at)));
      at = stop + 1;
      ++rows;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(rows));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLineChunk.size()));
}

void BM_FindLastRecordEnd(benchmark::State& state) {
  for (auto _ : state) {
    ScanState scan;
    benchmark::DoNotOptimize(FindLastRecordEnd(kCsvChunk, scan, TableDialect::Csv));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCsvChunk.size()));
}

BENCHMARK(BM_SplitCsvRecords);
BENCHMARK(BM_SplitCsvRecordsQuoteHeavy);
BENCHMARK(BM_SplitPlainLines);
BENCHMARK(BM_FindLastRecordEnd);

}  // namespace

BENCHMARK_MAIN();
