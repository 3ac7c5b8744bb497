/*
 * Hands out one block of whole lines from the LineBlockReader per Fill, copying its bytes into the
 * chunk because the block is local. A line past the reader's bound comes as a TooLong chunk, and
 * read errors or UTF-16 input become Trouble.
 */
#include "records/run/line_source.h"

#include <cerrno>
#include <cstring>

#include "records/read/table_messages.h"

namespace gridwise::records {

LineSource::LineSource(std::string_view name, ReadFunction read, std::function<bool()> wouldWait,
                       const ConvertSettings& settings, const OutputSettings& output)
    : name_(name),
      reader_(std::move(read), std::move(wouldWait)),
      settings_(settings),
      output_(output) {}

SourceResult LineSource::Fill(Chunk& chunk) {
  LineBlock block;
  const LineBlockResult result = reader_.Next(block);
  switch (result) {
    case LineBlockResult::Block:
    case LineBlockResult::TooLong:
      chunk.kind = ChunkKind::Lines;
      chunk.settings = &settings_;
      chunk.outputSettings = &output_;
      chunk.inputName = name_;
      chunk.firstLine = block.firstLine;
      chunk.tooLong = result == LineBlockResult::TooLong;
      chunk.input.assign(block.bytes);
      return SourceResult::Chunk;
    case LineBlockResult::Pause: return SourceResult::Pause;
    case LineBlockResult::End: return SourceResult::End;
    // The reader keeps the errno of its failed read, since later calls may change errno.
    case LineBlockResult::Error: return Fail(std::strerror(reader_.SavedErrno()));
    case LineBlockResult::Utf16:
      return Fail(Utf16Message(reader_.Utf16() == Utf16Order::BigEndian));
  }
  return SourceResult::End;
}

}  // namespace gridwise::records
