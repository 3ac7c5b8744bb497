// One conversion run: its inputs in turn, each read once by its source,
// converted chunk by chunk by a runner (on worker threads or on the calling
// thread), and written in input order as one document, with a diagnostic
// line for every record that failed.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "records/read/read_function.h"
#include "records/run/batch_settings.h"
#include "records/run/chunk_runner.h"
#include "records/run/source.h"
#include "records/write/output_buffer.h"

namespace gridwise::records {

// Exit statuses.
inline constexpr int ExitAllConverted = 0;
inline constexpr int ExitSomeLineFailed = 1;
inline constexpr int ExitTrouble = 2;  // usage, unreadable input, unwritable output

class Batch {
 public:
  // Receives each diagnostic line, "gridwise-cli: NAME:LINE: MESSAGE\n" and
  // the like, in input order.
  using Report = std::function<void(std::string_view)>;
  using MakeRunner = std::function<std::unique_ptr<ChunkRunner>(ChunkRunner::Finished)>;

  // settings: as ResolveSettings gave them; out receives the document.
  Batch(const BatchSettings& settings, OutputBuffer& out, Report report, MakeRunner makeRunner);
  ~Batch();

  // Converts one input, after those before it. name: for diagnostics,
  // outliving the batch; wouldWait: see LineBlockReader (lines only).
  void Convert(std::string_view name, InputFormat format, ReadFunction read,
               std::function<bool()> wouldWait = {});
  // An input that could not be opened or read: reported, and the status is
  // ExitTrouble.
  void Trouble(std::string_view name, std::string_view message);
  // True once the output could not be written: nothing more is worth doing.
  bool OutputFailed() const noexcept { return out_.Failed(); }
  // Converts what is in flight, ends the document and flushes it. Returns
  // the exit status (a failed write is ExitTrouble, reported).
  int Finish();

 private:
  void Finished(Chunk& chunk);
  void Run(Source& source, std::string_view name);

  const BatchSettings& settings_;
  OutputBuffer& out_;
  Report report_;
  std::unique_ptr<RowWriter> document_;  // the beginning, the end, and joining the chunks
  std::unique_ptr<ChunkRunner> runner_;
  TableOutputForm tableForm_;  // decided by the run's first table
  bool someLineFailed_ = false;
  bool inputTrouble_ = false;
};

}  // namespace gridwise::records
