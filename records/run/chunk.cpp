#include "records/run/chunk.h"

#include "records/convert/messages.h"
#include "records/read/table_messages.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

void Chunk::AddLine(std::string_view text, bool cutTooLong) {
  if (cutTooLong) {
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
  table = nullptr;
  tableHeader = false;
  tableTooLong = false;
  recordLines.clear();
  recordMessages.clear();
  output.Clear();
  diagnostics.clear();
  someLineFailed = false;
}

void Chunk::Shrink() {
  if (input.capacity() > 4 * TargetBytes) std::string().swap(input);
  if (diagnostics.capacity() > 4 * TargetBytes) std::string().swap(diagnostics);
  output.ClearAndShrink(OutputBytes);
}

namespace {

void ConvertTableChunk(Chunk& chunk, RowWriter& writer, const OutputSettings& output) {
  const TableInput& table = *chunk.table;
  const ConvertSettings& settings = table.rule.settings;
  if (chunk.tableHeader) writer.TableHeader(table.layout);
  ConvertedLine converted;
  if (chunk.tableTooLong) {
    const std::string message = TooLongRecordMessage(MaxRecordBytes);
    MarkTooLong(converted);
    writer.TableRow(table.layout, {}, {}, converted, message, chunk.firstLine);
    chunk.diagnostics += LineDiagnostic(chunk.inputName, chunk.firstLine, message);
    chunk.someLineFailed = true;
    return;
  }
  RecordSplitter splitter(chunk.input, table.rule.dialect, chunk.firstLine);
  Record record;
  std::vector<std::string_view> fields;
  std::string scratch;
  // Fields stand in the output as read where its dialect is the input's.
  const bool sameDialect =
      (output.format == OutputFormat::Csv && table.rule.dialect == TableDialect::Csv) ||
      (output.format == OutputFormat::Tsv && table.rule.dialect == TableDialect::Tsv);
  for (std::size_t index = 0;; ++index) {
    const std::size_t start = splitter.Offset();
    if (!splitter.Next(record)) break;
    if (record.Blank()) continue;  // a blank line holds no row
    std::string_view asRead;
    if (sameDialect && record.problem == RecordProblem::None &&
        record.FieldCount() == table.rule.headerFields) {
      asRead = std::string_view(chunk.input).substr(start, splitter.Offset() - start);
      if (asRead.ends_with('\n')) asRead.remove_suffix(1);
      if (asRead.ends_with('\r')) asRead.remove_suffix(1);
      if (asRead.find('\r') != std::string_view::npos) asRead = {};
    }
    fields.clear();
    for (std::size_t i = 0; i < record.FieldCount(); ++i) fields.push_back(record.Field(i));
    const unsigned long long lineNumber =
        index < chunk.recordLines.size() ? chunk.recordLines[index] : record.firstLine;
    std::string message;
    if (index < chunk.recordMessages.size() && !chunk.recordMessages[index].empty()) {
      message = chunk.recordMessages[index];
      converted = ConvertedLine{};
      converted.kind = ConvertedLine::Kind::Failed;
      converted.problem = PositionStatus::NotAPosition;
    } else {
      message = ConvertTableRow(fields, record.problem, table.rule, scratch, converted);
    }
    writer.TableRow(table.layout, fields, asRead, converted, message, lineNumber);
    if (!message.empty()) {
      chunk.diagnostics += LineDiagnostic(chunk.inputName, lineNumber, message);
      chunk.someLineFailed = true;
    } else if (converted.looksSwapped) {
      chunk.diagnostics +=
          LineDiagnostic(chunk.inputName, lineNumber, SwappedWarning(settings.longitudeFirst));
    }
  }
}

}  // namespace

void ConvertChunk(Chunk& chunk, const ConvertSettings& settings, const OutputSettings& output) {
  const std::unique_ptr<RowWriter> writer = MakeRowWriter(chunk.output, output);
  if (chunk.table) return ConvertTableChunk(chunk, *writer, output);
  ConvertedLine converted;
  std::string_view rest = chunk.input;
  std::size_t nextTooLong = 0;
  // Each line is read one ahead of its conversion, so that the memory its
  // conversion needs (OSTN15's nodes) is asked for while the line before it
  // is converted and written. A line cut short reads as blank, unused.
  const auto readNext = [&]() {
    const std::size_t end = rest.find('\n');
    const std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    LineReading reading = ClassifyLine(text, settings);
    PrepareReading(reading, settings);
    return reading;
  };
  LineReading next = chunk.lineCount > 0 ? readNext() : LineReading{};
  for (std::uint32_t i = 0; i < chunk.lineCount; ++i) {
    const LineReading reading = next;
    if (i + 1 < chunk.lineCount) next = readNext();
    if (nextTooLong < chunk.tooLong.size() && chunk.tooLong[nextTooLong] == i) {
      ++nextTooLong;
      MarkTooLong(converted);
    } else {
      ConvertReading(reading, settings, converted);
    }
    const unsigned long long lineNumber = chunk.firstLine + i;
    if (converted.problem == PositionStatus::Ok) {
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

}  // namespace gridwise::records
