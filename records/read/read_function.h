// Where a reader's bytes come from: a file descriptor, a string in memory, a
// browser's file. Each reader pulls through one of these, so the same readers
// serve gridwise-cli and the web page.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace gridwise::records {

// Reads up to size bytes into buffer: the count, 0 at the end of the input,
// -1 on an error (the caller's errno, or its own record of it, says which).
using ReadFunction = std::function<long long(char* buffer, std::size_t size)>;

// Reads text, then ends: for input already in memory. text must outlive it.
ReadFunction ReadFromMemory(std::string_view text);

// How far a reader has come with its input: at its end, or failed (with
// errno as the read left it). Each reader keeps one and reads through it.
struct InputState {
  bool atEnd = false;
  bool failed = false;
  int savedErrno = 0;

  // Reads once into buffer[used, capacity), adding to used. False at the end
  // of the input or on a failure (noted here), and once either was met.
  bool ReadMore(const ReadFunction& read, char* buffer, std::size_t& used, std::size_t capacity);
};

}  // namespace gridwise::records
