// Shared by the CSV record tests and the CSV fuzz target: the records of a
// table copied out of the splitter, and a read function that hands an input
// to the block reader a few bytes at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "records/read/csv_blocks.h"
#include "records/read/csv_records.h"

namespace gridwise::records::test {

// A record's fields as strings.
inline std::vector<std::string> FieldsOf(const Record& record) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < record.FieldCount(); ++i) fields.emplace_back(record.Field(i));
  return fields;
}

// Calls visit(record, end) for each record of bytes, end being the offset
// just after it; returns the offset where the splitter stopped.
template <class Visit>
std::size_t EachRecord(std::string_view bytes, TableDialect dialect, unsigned long long firstLine,
                       Visit visit) {
  RecordSplitter splitter(bytes, dialect, firstLine);
  Record record;
  while (splitter.Next(record)) visit(record, splitter.Offset());
  return splitter.Offset();
}

// Reads `input` (which must outlive it) at most readSize bytes a call.
inline ReadFunction ReadInPieces(std::string_view input, std::size_t readSize) {
  return [input, readSize, at = std::size_t{0}](char* buffer, std::size_t room) mutable {
    const std::size_t n = std::min({room, readSize, input.size() - at});
    std::memcpy(buffer, input.data() + at, n);
    at += n;
    return static_cast<long long>(n);
  };
}

}  // namespace gridwise::records::test
