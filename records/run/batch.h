// One conversion run: its inputs in turn, each read once by its source,
// converted chunk by chunk by a runner (on worker threads or on the calling
// thread), and written in input order as one document, with a diagnostic
// line for every record that failed.
//
// Out of memory: when a chunk cannot be read or converted for want of
// memory (std::bad_alloc reaching the batch, the runner having tried with
// less), the chunks before it are written, nothing after them, and the run
// ends with "out of memory" and ExitTrouble; the document is left open, so
// it does not pass for a whole one.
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
inline constexpr int ExitTrouble = 2;  // usage, unreadable input, unwritable output,
                                       // out of memory

// The diagnostic of a run that ran out of memory.
inline constexpr std::string_view OutOfMemoryMessage = "gridwise-cli: out of memory\n";

class Batch {
 public:
  // Receives each diagnostic line, "gridwise-cli: NAME:LINE: MESSAGE\n" and
  // the like, in input order.
  using Report = std::function<void(std::string_view)>;
  using MakeRunner = std::function<std::unique_ptr<ChunkRunner>(ChunkRunner::Finished)>;
  // Told the records (lines, rows, points) of each chunk once it is written.
  using Written = std::function<void(unsigned long long records)>;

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
  // True once the output could not be written, or memory ran out: nothing
  // more is worth doing.
  bool OutputFailed() const noexcept { return out_.Failed() || outOfMemory_; }
  void OnWritten(Written written) { written_ = std::move(written); }
  // Converts what is in flight, ends the document and flushes it. Returns
  // the exit status (a failed write is ExitTrouble, reported).
  int Finish();

 private:
  void Open(std::string_view name, InputFormat format, ReadFunction read,
            std::function<bool()> wouldWait);
  void Finished(Chunk& chunk);
  void Run(Source& source, std::string_view name);
  void RunChunks(Source& source, std::string_view name);
  // Memory ran out: what is in flight is written as far as it can be, and
  // nothing more is read.
  void RanOut() noexcept;

  const BatchSettings& settings_;
  OutputBuffer& out_;
  Report report_;
  std::unique_ptr<RowWriter> document_;  // the beginning, the end, and joining the chunks
  std::unique_ptr<ChunkRunner> runner_;
  TableOutputForm tableForm_;  // decided by the run's first table
  unsigned long long inputsOpened_ = 0;
  Written written_;
  bool someLineFailed_ = false;
  bool inputTrouble_ = false;
  bool outOfMemory_ = false;
};

}  // namespace gridwise::records
