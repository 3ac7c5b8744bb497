/*
 * Fills a chunk one line at a time, then converts it. ConvertChunk cuts the input at each '\n',
 * checks the too-long indices in order, and writes one row per line into the chunk's own output
 * buffer, collecting diagnostics as it goes. Reset clears results and counts before a chunk is
 * reused.
 */
#include "cli/pipeline/chunk.h"

#include "cli/convert/messages.h"
#include "cli/write/row_writer.h"

namespace gridwise::cli {

void Chunk::AddLine(std::string_view text, bool cutTooLong) {
  if (cutTooLong) {
    // Only the cut line's index is kept. The '\n' below still marks its place, so later lines keep
    // their numbers.
    tooLong.push_back(lineCount);
  } else {
    input.append(text);
  }
  input.push_back('\n');
  ++lineCount;
}

void Chunk::Reset(std::string_view name, unsigned long long first) {
  input.clear();
  tooLong.clear();
  lineCount = 0;
  inputName = name;
  firstLine = first;
  output.Clear();
  diagnostics.clear();
  someLineFailed = false;
}

void Chunk::Shrink() {
  // Buffers that long lines grew past four targets (256 KiB) are freed rather than kept for reuse.
  if (input.capacity() > 4 * TargetBytes) std::string().swap(input);
  if (diagnostics.capacity() > 4 * TargetBytes) std::string().swap(diagnostics);
  output.ClearAndShrink(OutputBytes);
}

void ConvertChunk(Chunk& chunk, const ConvertSettings& settings, const OutputSettings& output) {
  const std::unique_ptr<RowWriter> writer = MakeRowWriter(chunk.output, output);
  ConvertedLine converted;
  std::string_view rest = chunk.input;
  std::size_t nextTooLong = 0;
  for (std::uint32_t i = 0; i < chunk.lineCount; ++i) {
    const std::size_t end = rest.find('\n');
    const std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // AddLine appends tooLong indices in ascending order, so a single forward cursor matches them.
    if (nextTooLong < chunk.tooLong.size() && chunk.tooLong[nextTooLong] == i) {
      ++nextTooLong;
      MarkTooLong(converted);
    } else {
      ConvertLine(text, settings, converted);
    }
    const unsigned long long lineNumber = chunk.firstLine + i;
    if (converted.problem == LineProblem::None) {
      writer->Row(converted, {}, lineNumber);
      if (converted.looksSwapped) {
        chunk.diagnostics +=
            LineDiagnostic(chunk.inputName, lineNumber, SwappedWarning(settings.longitudeFirst));
      }
    } else {
      const std::string message = LineMessage(converted, settings.longitudeFirst);
      writer->Row(converted, message, lineNumber);
      chunk.diagnostics += LineDiagnostic(chunk.inputName, lineNumber, message);
      chunk.someLineFailed = true;
    }
  }
}

}  // namespace gridwise::cli
