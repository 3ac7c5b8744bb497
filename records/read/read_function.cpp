/*
 * InputState::ReadMore turns one call of a ReadFunction into counted bytes and sticky end or
 * failure flags. ReadFromMemory returns a ReadFunction that copies from a view and shrinks it on
 * each call, so it returns 0 once the text is used up.
 */
#include "records/read/read_function.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gridwise::records {

bool InputState::ReadMore(const ReadFunction& read, char* buffer, std::size_t& used,
                          std::size_t capacity) {
  if (atEnd || failed) return false;
  const long long got = read(buffer + used, capacity - used);
  if (got < 0) {
    failed = true;
    savedErrno = errno;
    return false;
  }
  if (got == 0) {
    atEnd = true;
    return false;
  }
  used += static_cast<std::size_t>(got);
  return true;
}

ReadFunction ReadFromMemory(std::string_view text) {
  return [text](char* buffer, std::size_t size) mutable -> long long {
    const std::size_t part = std::min(size, text.size());
    std::memcpy(buffer, text.data(), part);
    text.remove_prefix(part);
    return static_cast<long long>(part);
  };
}

}  // namespace gridwise::records
