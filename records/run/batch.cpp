#include "records/run/batch.h"

#include <cstring>
#include <new>
#include <string>

#include "records/convert/messages.h"
#include "records/run/gpx_source.h"
#include "records/run/line_source.h"
#include "records/run/table_source.h"

namespace gridwise::records {

Batch::Batch(const BatchSettings& settings, OutputBuffer& out, Report report,
             MakeRunner makeRunner)
    : settings_(settings),
      out_(out),
      report_(std::move(report)),
      document_(MakeRowWriter(out, settings.output)),
      runner_(makeRunner([this](Chunk& chunk) { Finished(chunk); })) {
  document_->Begin();
}

Batch::~Batch() = default;

void Batch::Convert(std::string_view name, InputFormat format, ReadFunction read,
                    std::function<bool()> wouldWait) {
  if (OutputFailed()) return;
  try {
    Open(name, format, std::move(read), std::move(wouldWait));
  } catch (const std::bad_alloc&) {
    RanOut();
  }
}

void Batch::Open(std::string_view name, InputFormat format, ReadFunction read,
                 std::function<bool()> wouldWait) {
  ++inputsOpened_;
  switch (format) {
    case InputFormat::Csv:
    case InputFormat::Tsv: {
      TableSource source(name, std::move(read), DelimiterCandidates(settings_, format), settings_,
                         tableForm_);
      return Run(source, name);
    }
    case InputFormat::Gpx: {
      // Its rows are written as CSV rows are, and so are the tables after it.
      tableForm_.decided = true;
      GpxSource source(name, std::move(read), settings_.convert, settings_.output,
                       inputsOpened_ == 1);
      return Run(source, name);
    }
    case InputFormat::Auto:
    case InputFormat::Lines: {
      LineSource source(name, std::move(read), std::move(wouldWait), settings_.convert,
                        settings_.output);
      return Run(source, name);
    }
  }
}

void Batch::Run(Source& source, std::string_view name) {
  try {
    RunChunks(source, name);
  } catch (const std::bad_alloc&) {
    RanOut();  // while the source, which the chunks point into, is still there
  }
}

void Batch::RunChunks(Source& source, std::string_view name) {
  for (;;) {
    Chunk& chunk = runner_->Acquire();
    chunk.Reset();
    switch (source.Fill(chunk)) {
      case SourceResult::Chunk:
        runner_->Submit();
        if (out_.Failed()) return runner_->Drain();
        continue;
      case SourceResult::Pause:
        // Answer every record read so far before waiting for more, so that
        // someone typing, or a program waiting for each answer, gets it.
        runner_->Drain();
        out_.Flush();
        continue;
      case SourceResult::End:
        break;
      case SourceResult::Trouble:
        Trouble(name, source.Trouble());
        break;
    }
    // The source holds what its chunks point into (a table's layout, GPX
    // points): they are written before it goes.
    return runner_->Drain();
  }
}

void Batch::RanOut() noexcept {
  outOfMemory_ = true;
  try {
    runner_->Drain();  // the chunks converted so far are written
  } catch (const std::bad_alloc&) {
    // The runner could not convert the oldest chunk here either: what was
    // written before it stands, whole, and the rest is dropped.
    runner_->Abandon();
  }
}

void Batch::Trouble(std::string_view name, std::string_view message) {
  runner_->Drain();  // what came before stays before
  std::string line(ProgramName);
  line += ": ";
  line += SafeText(name);
  line += ": ";
  line += message;
  line += '\n';
  report_(line);
  inputTrouble_ = true;
}

void Batch::Finished(Chunk& chunk) {
  document_->AppendRows(chunk.output.Text());
  if (!chunk.diagnostics.empty()) report_(chunk.diagnostics);
  someLineFailed_ = someLineFailed_ || chunk.someLineFailed;
  if (written_) written_(chunk.records);
}

int Batch::Finish() {
  if (!outOfMemory_) {
    try {
      runner_->Drain();
    } catch (const std::bad_alloc&) {
      RanOut();
    }
  }
  if (outOfMemory_) {
    out_.Flush();
    report_(OutOfMemoryMessage);
    return ExitTrouble;
  }
  document_->End();
  if (!out_.Flush()) {
    report_(std::string(ProgramName) + ": write error: " + std::strerror(out_.SavedErrno()) + "\n");
    return ExitTrouble;
  }
  if (inputTrouble_) return ExitTrouble;
  return someLineFailed_ ? ExitSomeLineFailed : ExitAllConverted;
}

}  // namespace gridwise::records
