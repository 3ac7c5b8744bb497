#include "records/read/table_head.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "records/read/csv_records.h"
#include "records/read/table_messages.h"

namespace gridwise::records {
namespace {

// The search for the header record's end at one candidate delimiter, as the
// bytes come.
struct HeaderScan {
  TableDialect dialect;
  ScanState state;
  std::size_t scanned = 0;  // bytes from the header's start looked at
  std::size_t end = 0;      // just past the header record's line end; 0: not yet
};

// Drops the blank lines at the start of bytes, counting them; false while
// bytes could still be the start of one ("\r" waiting for its "\n").
bool DropBlankLines(std::string& bytes, unsigned long long& line, bool atEnd) {
  std::size_t skip = 0;
  for (;;) {
    if (skip < bytes.size() && bytes[skip] == '\n') {
      skip += 1;
    } else if (skip + 1 < bytes.size() && bytes[skip] == '\r' && bytes[skip + 1] == '\n') {
      skip += 2;
    } else {
      break;
    }
    ++line;
  }
  bytes.erase(0, skip);
  if (bytes == "\r" && atEnd) bytes.clear();  // a CR alone at the end: a blank line too
  return bytes != "\r";
}

// True when the header's first line holds a CR that ends no line: one not
// followed by LF, outside quotes (each '"' opens or closes them, as it does
// in a header quoted as RFC 4180 asks).
bool HasBareCarriageReturn(std::string_view bytes) noexcept {
  const std::string_view line = bytes.substr(0, bytes.find('\n'));
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '\r' && !quoted && i + 1 < line.size()) return true;
  }
  return false;
}

struct Reading {
  TableDialect dialect;
  std::size_t end;  // of the header record within the bytes
  std::vector<std::string> names;
};

// Chooses among the candidates' readings of the header (see the header
// file), or says why the header leaves the choice open.
TableHead Judge(TableHead head, const std::vector<Reading>& readings, const TableHeadRule& rule) {
  std::vector<const Reading*> splits;
  for (const Reading& r : readings)
    if (r.names.size() > 1) splits.push_back(&r);
  const Reading* chosen = splits.empty() ? &readings.front() : splits.front();
  if (splits.size() > 1) {
    std::vector<const Reading*> fitting;
    for (const Reading* r : splits) {
      const std::vector<std::string_view> names(r->names.begin(), r->names.end());
      if (ChoosePositionColumns(names, rule.columnsOption, rule.wanted).problem ==
          ColumnChoiceProblem::None)
        fitting.push_back(r);
    }
    if (fitting.size() != 1) {
      std::vector<DelimiterReading> described;
      for (const Reading* r : splits) described.push_back({r->dialect, r->names.size()});
      head.problem = TableHeadProblem::DelimiterOpen;
      head.message = DelimiterOpenMessage(described, !fitting.empty());
      return head;
    }
    chosen = fitting.front();
  }
  head.dialect = chosen->dialect;
  head.crlf = chosen->end >= 2 && head.bytes[chosen->end - 2] == '\r';
  return head;
}

}  // namespace

TableHead ReadTableHead(const ReadFunction& read, const TableHeadRule& rule,
                        std::size_t readBytes) {
  TableHead head;
  std::string& bytes = head.bytes;
  std::vector<HeaderScan> scans;
  for (const TableDialect dialect : rule.candidates) scans.push_back({dialect, {}, 0, 0});
  std::vector<char> buffer(std::max<std::size_t>(readBytes, 4));
  bool atEnd = false, encodingKnown = false, headerFound = false;
  for (;;) {
    const long long got = read(buffer.data(), buffer.size());
    if (got < 0) {
      head.problem = TableHeadProblem::ReadError;
      head.readErrno = errno;
      return head;
    }
    atEnd = head.ended = got == 0;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    if (!encodingKnown) {
      if (bytes.size() < 4 && !atEnd) continue;
      encodingKnown = true;
      if (const Utf16Order utf16 = Utf16Of(bytes); utf16 != Utf16Order::None) {
        head.problem = TableHeadProblem::Utf16;
        head.message = Utf16Message(utf16 == Utf16Order::BigEndian);
        bytes.clear();
        return head;
      }
      if (const std::size_t mark = ByteOrderMarkLength(bytes)) {
        head.byteOrderMark = true;
        bytes.erase(0, mark);
      }
    }
    // Blank lines before the header are no part of the table; they are
    // dropped as they come, so that no number of them fills the memory.
    if (!headerFound) {
      if (!DropBlankLines(bytes, head.firstLine, atEnd) || bytes.empty()) {
        if (!atEnd) continue;
        head.problem = TableHeadProblem::NoHeader;
        return head;
      }
      headerFound = true;
    }
    bool allEnded = true;
    for (HeaderScan& scan : scans) {
      if (scan.end > 0) continue;
      const std::size_t found =
          FindFirstRecordEnd(std::string_view(bytes).substr(scan.scanned), scan.state, scan.dialect);
      if (found > 0) scan.end = scan.scanned + found;
      scan.scanned = bytes.size();
      allEnded = allEnded && scan.end > 0;
    }
    // Past the bound, and past the CR of a CRLF after it.
    if (allEnded || atEnd || bytes.size() > MaxRecordBytes + 1) break;
  }

  if (HasBareCarriageReturn(bytes)) {
    head.problem = TableHeadProblem::BareCarriageReturns;
    head.message = BareCarriageReturnMessage();
    return head;
  }
  // A reading whose header record has not ended is out, unless the input
  // has: its header is then all that is left. One longer than a record may
  // be is out too, however the reads brought it.
  std::vector<Reading> readings;
  for (const HeaderScan& scan : scans) {
    if (scan.end == 0 && !atEnd) continue;
    Reading reading{scan.dialect, scan.end > 0 ? scan.end : bytes.size(), {}};
    RecordSplitter splitter(std::string_view(bytes).substr(0, reading.end), scan.dialect, 1);
    Record record;
    if (splitter.Next(record)) {
      if (record.length > MaxRecordBytes) continue;
      for (std::size_t i = 0; i < record.FieldCount(); ++i) reading.names.emplace_back(record.Field(i));
    }
    readings.push_back(std::move(reading));
  }
  if (readings.empty()) {
    head.problem = TableHeadProblem::HeaderTooLong;
    head.message = HeaderTooLongMessage(MaxRecordBytes);
    return head;
  }
  return Judge(std::move(head), readings, rule);
}

ReadFunction ReadAfter(std::string bytes, ReadFunction read, bool ended) {
  return [bytes = std::move(bytes), at = std::size_t{0}, read = std::move(read), ended](
             char* buffer, std::size_t size) mutable -> long long {
    if (at < bytes.size()) {
      const std::size_t part = std::min(size, bytes.size() - at);
      std::memcpy(buffer, bytes.data() + at, part);
      at += part;
      if (at == bytes.size()) {  // read once: let it go
        std::string().swap(bytes);
        at = 0;
      }
      return static_cast<long long>(part);
    }
    return ended ? 0 : read(buffer, size);
  };
}

}  // namespace gridwise::records
