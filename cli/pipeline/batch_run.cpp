#include "cli/pipeline/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "cli/pipeline/chunk_pipeline.h"
#include "records/read/csv_blocks.h"
#include "records/read/gpx_reader.h"
#include "records/read/line_reader.h"
#include "records/read/table_messages.h"
#include "records/write/csv_fields.h"
#include "records/convert/messages.h"
#include "records/write/output_buffer.h"
#include "records/write/row_writer.h"
#include "records/worker_threads.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs
namespace {

constexpr std::string_view StdinName = "<stdin>";
constexpr std::string_view InputStringName = "<input-string>";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // nowhere left to report to
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

void ReportSystemError(std::string_view subject, int error) {
  WriteError(std::string(ProgramName) + ": " + SafeText(subject) + ": " +
             std::strerror(error) + "\n");
}

// True when fd is the file standard output writes to and holds bytes not yet
// read: converting it would read the run's own output, without end when
// appending. As GNU cat judges it: only when standard output is a regular file.
bool InputIsOutput(int fd, const struct stat& input) {
  struct stat output {};
  if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode)) return false;
  if (input.st_dev != output.st_dev || input.st_ino != output.st_ino) return false;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  return at < 0 || at < input.st_size;
}

// True when a read of fd would return at once (data or end of input waiting).
bool InputWaiting(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

// The columns a GPX point's row holds; its position is in lat and lon.
constexpr std::array<std::string_view, 9> GpxColumns = {
    "kind", "name", "time", "ele", "route", "track", "segment", "lat", "lon"};
constexpr std::size_t GpxLatitudeColumn = 7, GpxLongitudeColumn = 8;
// Bytes read from a GPX file at a time.
constexpr std::size_t GpxReadBytes = 1 << 16;

long long ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

std::string_view GpxKindText(GpxPointKind kind) {
  switch (kind) {
    case GpxPointKind::Waypoint: return "wpt";
    case GpxPointKind::RoutePoint: return "rtept";
    case GpxPointKind::TrackPoint: return "trkpt";
  }
  return "";
}

// A point's degrees as the shortest text that reads back as the same double.
std::string_view DegreesText(double degrees, char (&buffer)[32]) {
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string_view NumberText(unsigned number, char (&buffer)[16]) {
  if (number == 0) return {};
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Appends a GPX point to input as one CSV record of GpxColumns.
void AppendPointRecord(std::string& input, const GpxPoint& point) {
  char numbers[3][16], latitude[32], longitude[32];
  std::string_view lat, lon;
  if (point.problem == GpxPositionProblem::None) {
    lat = DegreesText(point.latitude, latitude);
    lon = DegreesText(point.longitude, longitude);
  } else if (point.problem == GpxPositionProblem::BadLatitude ||
             point.problem == GpxPositionProblem::LatitudeOutOfRange) {
    lat = point.problemText;
  } else if (point.problem == GpxPositionProblem::BadLongitude ||
             point.problem == GpxPositionProblem::LongitudeOutOfRange) {
    lon = point.problemText;
  }
  const std::string_view fields[] = {GpxKindText(point.kind),
                                     point.name,
                                     point.time,
                                     point.elevation,
                                     NumberText(point.route, numbers[0]),
                                     NumberText(point.track, numbers[1]),
                                     NumberText(point.segment, numbers[2]),
                                     lat,
                                     lon};
  AppendRow(input, fields, TableDialect::Csv);
}

unsigned WorkerCount(unsigned threads) {
  if (threads == 0) threads = DefaultWorkerThreads();
  threads = std::clamp(threads, 1u, MaxWorkerThreads);
  return threads == 1 ? 0 : threads;  // one thread: convert on the reading thread
}

class Batch {
 public:
  explicit Batch(const Options& options)
      : options_(options),
        out_(STDOUT_FILENO),
        document_(MakeRowWriter(out_, options.output)),
        pipeline_(WorkerCount(options.threads), options.convert, options.output,
                  [this](Chunk& c) { Write(c); }) {}

  int Run() {
    document_->Begin();
    if (!options_.inputStrings.empty()) {
      ConvertInputStrings();
    } else if (options_.files.empty()) {
      ConvertFile("-");
    } else {
      for (const std::string& file : options_.files) {
        ConvertFile(file);
        if (out_.Failed()) break;
      }
    }
    pipeline_.Drain();
    document_->End();
    if (!out_.Flush()) {
      ReportSystemError("write error", out_.SavedErrno());
      return ExitTrouble;
    }
    if (inputTrouble_) return ExitTrouble;
    return someLineFailed_ ? ExitSomeLineFailed : ExitAllConverted;
  }

 private:
  void ConvertInputStrings() {
    Start(InputStringName);
    for (const std::string& text : options_.inputStrings) {
      std::string_view rest = text;
      do {  // a TEXT holding line ends is several lines
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Add(line, false);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      } while (!rest.empty());
    }
    SubmitCurrent();
  }

  void ConvertFile(const std::string& path) {
    const bool isStdin = path == "-";
    const std::string_view name = isStdin ? StdinName : std::string_view(path);
    const int fd = isStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      ReportSystemError(path, errno);
      inputTrouble_ = true;
      return;
    }
    // Answer every line read so far before waiting for more, so that someone
    // typing, or a program waiting for each answer, gets it at once. A
    // regular file never makes the reader wait.
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && InputIsOutput(fd, info)) {
      WriteError(std::string(ProgramName) + ": " + SafeText(path) + ": input file is output file\n");
      inputTrouble_ = true;
      if (!isStdin) ::close(fd);
      return;
    }
    switch (InputFormatOf(options_, path)) {
      case InputFormat::Auto:
      case InputFormat::Lines:
        break;
      case InputFormat::Csv:
        ConvertTable(fd, name, TableDialect::Csv);
        if (!isStdin) ::close(fd);
        return;
      case InputFormat::Tsv:
        ConvertTable(fd, name, TableDialect::Tsv);
        if (!isStdin) ::close(fd);
        return;
      case InputFormat::Gpx:
        ConvertGpx(fd, name);
        if (!isStdin) ::close(fd);
        return;
    }
    const bool mayWait = !known || !S_ISREG(info.st_mode);
    std::function<void()> beforeRead;
    if (mayWait) {
      beforeRead = [this, fd] {
        if (InputWaiting(fd)) return;
        SubmitCurrent();
        pipeline_.Drain();
        out_.Flush();
      };
    }
    LineReader reader(fd, DefaultMaxLineLength, std::move(beforeRead));
    Start(name);
    ReadLines(reader, name);
    SubmitCurrent();
    if (!isStdin) ::close(fd);
  }

  // A table: its header, then its records cut into chunks at record ends.
  void ConvertTable(int fd, std::string_view name, TableDialect dialect) {
    // Each block of whole records is one chunk of work; reading no more
    // than a chunk's bytes at a time keeps the blocks that size.
    CsvBlockReader reader(
        [fd](char* buffer, std::size_t size) {
          return ReadSome(fd, buffer, std::min(size, TableChunkBytes));
        },
        dialect, TableChunkBytes);
    name_ = name;
    TableInput* table = nullptr;
    CsvBlock block;
    for (;;) {
      switch (reader.Next(block)) {
        case CsvBlockResult::Block: {
          std::string_view records = block.bytes;
          unsigned long long line = block.firstLine;
          if (!table) {
            RecordSplitter splitter(records, dialect, line);
            Record header;
            while (splitter.Next(header) && header.Blank()) {
            }
            if (header.Blank()) continue;  // only blank lines so far
            table = StartTable(name, dialect, header);
            if (!table) return;
            records.remove_prefix(splitter.Offset());
            line = splitter.NextLine();
          }
          if (!records.empty()) {
            TableChunk(name, table, line).input.assign(records);
            SubmitCurrent();
            if (out_.Failed()) return;
          }
          break;
        }
        case CsvBlockResult::TooLong:
          if (!table) {
            WriteError(std::string(ProgramName) + ": " + SafeText(name) + ": " +
                       "the header record is " + TooLongRecordMessage(MaxRecordBytes) + "\n");
            inputTrouble_ = true;
            return;
          }
          TableChunk(name, table, block.firstLine).tableTooLong = true;
          SubmitCurrent();
          break;
        case CsvBlockResult::End:
          SubmitCurrent();  // the header of a table without rows
          return;
        case CsvBlockResult::Error:
          SubmitCurrent();
          ReportSystemError(name, errno);
          inputTrouble_ = true;
          return;
      }
    }
  }

  // The table's columns from its header, or nullptr after a usage error.
  TableInput* StartTable(std::string_view name, TableDialect dialect, const Record& header) {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < header.FieldCount(); ++i) names.push_back(header.Field(i));
    const PairWanted wanted =
        options_.convert.input == InputKind::EastNorth ? PairWanted::EastNorth : PairWanted::Any;
    const ColumnChoice choice = ChoosePositionColumns(names, options_.columns, wanted);
    if (choice.problem != ColumnChoiceProblem::None) {
      WriteError(std::string(ProgramName) + ": " + SafeText(name) + ": " + choice.message + "\n");
      inputTrouble_ = true;
      return nullptr;
    }
    ConvertSettings settings = options_.convert;
    settings.input = choice.columns.kind == TablePositionKind::EastNorth ? InputKind::EastNorth
                                                                         : InputKind::LatLong;
    // Columns found by name say which is the latitude; --columns names them
    // in the order --lonlat tells.
    if (options_.columns.empty()) settings.longitudeFirst = false;
    return AddTable(names, choice.columns, settings, dialect);
  }

  TableInput* AddTable(std::span<const std::string_view> names, const PositionColumns& columns,
                       const ConvertSettings& settings, TableDialect dialect) {
    auto table = std::make_unique<TableInput>();
    table->rule.columns = columns;
    table->rule.settings = settings;
    table->rule.headerFields = names.size();
    table->rule.dialect = dialect;
    table->layout = MakeTableLayout(names, options_.output, dialect);
    tables_.push_back(std::move(table));
    TableInput* added = tables_.back().get();
    current_ = &pipeline_.Acquire();
    current_->Reset(name_, 0);
    current_->table = added;
    current_->tableHeader = true;
    return added;
  }

  // The chunk to fill with the table's records from line: the one that holds
  // the header alone, else a new one.
  Chunk& TableChunk(std::string_view name, const TableInput* table, unsigned long long line) {
    if (current_ && current_->tableHeader && current_->input.empty() && !current_->tableTooLong) {
      current_->firstLine = line;
      return *current_;
    }
    SubmitCurrent();
    current_ = &pipeline_.Acquire();
    current_->Reset(name, line);
    current_->table = table;
    return *current_;
  }

  // A GPX file: every point read and held until the document is complete,
  // then converted as rows of GpxColumns. A file that is not well-formed
  // GPX gives no rows at all. The points are held as their CSV records (a
  // few dozen bytes each, not a GpxPoint's few hundred), so the most points
  // the reader takes fit in the run's memory.
  void ConvertGpx(int fd, std::string_view name) {
    GpxReader reader;
    std::vector<GpxPoint> points;
    std::string records;
    std::vector<std::size_t> ends;         // each record's end in records
    std::vector<unsigned long> lines;      // each point's line in the file
    std::vector<std::pair<std::size_t, std::string>> problems;  // by record, in order
    std::vector<char> buffer(GpxReadBytes);
    for (;;) {
      const long long got = ReadSome(fd, buffer.data(), buffer.size());
      if (got < 0) {
        ReportSystemError(name, errno);
        inputTrouble_ = true;
        return;
      }
      const GpxStatus status = reader.Feed({buffer.data(), static_cast<std::size_t>(got)},
                                           got == 0, points);
      for (const GpxPoint& point : points) {
        AppendPointRecord(records, point);
        ends.push_back(records.size());
        lines.push_back(point.line);
        if (point.problem != GpxPositionProblem::None)
          problems.emplace_back(ends.size() - 1, GpxPositionMessage(point));
      }
      points.clear();
      if (status == GpxStatus::Done) break;
      if (status != GpxStatus::More || got == 0) {
        WriteError(std::string(ProgramName) + ": " + SafeText(name) + ": " +
                   SafeText(GpxErrorMessage(reader.Error())) + "\n");
        inputTrouble_ = true;
        return;
      }
    }
    ConvertSettings settings = options_.convert;
    settings.conversion.datum = Datum::Etrs89;  // GPS positions
    settings.input = InputKind::LatLong;
    settings.longitudeFirst = false;
    const PositionColumns columns{TablePositionKind::LatLong, GpxLatitudeColumn,
                                  GpxLongitudeColumn};
    name_ = name;
    const TableInput* table = AddTable(GpxColumns, columns, settings, TableDialect::Csv);
    std::size_t problem = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      Chunk& chunk = current_ && !current_->input.empty() ? *current_
                                                          : TableChunk(name, table, lines[i]);
      const std::size_t begin = i == 0 ? 0 : ends[i - 1];
      chunk.input.append(records, begin, ends[i] - begin);
      chunk.recordLines.push_back(lines[i]);
      const bool failed = problem < problems.size() && problems[problem].first == i;
      chunk.recordMessages.emplace_back(failed ? std::move(problems[problem++].second)
                                               : std::string());
      if (chunk.input.size() >= TableChunkBytes) SubmitCurrent();
      if (out_.Failed()) return;
    }
    SubmitCurrent();
  }

  void ReadLines(LineReader& reader, std::string_view name) {
    Line line;
    for (;;) {
      switch (reader.Next(line)) {
        case ReadResult::Line:
          Add(line.text, line.tooLong);
          if (out_.Failed()) return;
          break;
        case ReadResult::End:
          return;
        case ReadResult::Error:
          ReportSystemError(name, reader.SavedErrno());
          inputTrouble_ = true;
          return;
      }
    }
  }

  void Start(std::string_view name) {
    name_ = name;
    nextLine_ = 1;
    current_ = nullptr;
  }

  void Add(std::string_view text, bool tooLong) {
    // A byte-order mark, which some editors put first, is not part of the line.
    if (nextLine_ == 1 && text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    if (!current_) {
      current_ = &pipeline_.Acquire();
      current_->Reset(name_, nextLine_);
    }
    current_->AddLine(text, tooLong);
    ++nextLine_;
    if (current_->Full()) SubmitCurrent();
  }

  void SubmitCurrent() {
    if (!current_) return;
    current_ = nullptr;
    pipeline_.Submit();
  }

  // Called in input order for every converted chunk.
  void Write(Chunk& chunk) {
    document_->AppendRows(chunk.output.Text());
    if (!chunk.diagnostics.empty()) WriteError(chunk.diagnostics);
    someLineFailed_ = someLineFailed_ || chunk.someLineFailed;
  }

  const Options& options_;
  OutputBuffer out_;
  std::unique_ptr<RowWriter> document_;
  std::deque<std::unique_ptr<TableInput>> tables_;  // every table read, for its chunks  // the beginning, the end, and joining the chunks
  ChunkPipeline pipeline_;
  Chunk* current_ = nullptr;
  std::string_view name_;
  unsigned long long nextLine_ = 1;
  bool someLineFailed_ = false;
  bool inputTrouble_ = false;
};

}  // namespace

InputFormat InputFormatOf(const Options& options, std::string_view path) {
  if (options.inputFormat != InputFormat::Auto) return options.inputFormat;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return InputFormat::Lines;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (extension == "csv") return InputFormat::Csv;
  if (extension == "tsv") return InputFormat::Tsv;
  if (extension == "gpx") return InputFormat::Gpx;
  return InputFormat::Lines;
}

Options ResolveOptions(const Options& options) {
  Options resolved = options;
  std::vector<InputFormat> formats;
  if (options.inputStrings.empty()) {
    if (options.files.empty()) formats.push_back(InputFormatOf(options, "-"));
    for (const std::string& file : options.files) formats.push_back(InputFormatOf(options, file));
  } else {
    formats.push_back(InputFormat::Lines);
  }
  if (!options.formatGiven) {
    switch (formats.front()) {
      case InputFormat::Csv:
      case InputFormat::Gpx:  // a GPX file's points as a spreadsheet's rows
        resolved.output.format = OutputFormat::Csv;
        break;
      case InputFormat::Tsv:
        resolved.output.format = OutputFormat::Tsv;
        break;
      case InputFormat::Auto:
      case InputFormat::Lines:
        break;
    }
  }
  if (resolved.output.format == OutputFormat::Gpx) resolved.convert.gpsPosition = true;
  // A table writes its own header record; the lines' header is for lines.
  if (std::none_of(formats.begin(), formats.end(),
                   [](InputFormat f) { return f == InputFormat::Lines || f == InputFormat::Auto; }))
    resolved.output.header = false;
  return resolved;
}

int RunBatch(const Options& options) {
  const Options resolved = ResolveOptions(options);
  return Batch(resolved).Run();
}

}  // namespace gridwise::cli
