// Buffered output: rows are assembled in place and written in large blocks,
// to a file descriptor with write(2), to a function (the web page's
// download, gridwise-cli's standard output), or kept in memory (a chunk's
// rows).
//
// A block written never ends inside one Append, nor between a Reserve and
// its Commit: a caller that hands over whole records in each call (the batch
// hands over a chunk's rows at a time) has them written in blocks of whole
// records, so a write function that writes each block whole leaves whole
// records however the run ends.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace gridwise::records {

class OutputBuffer {
 public:
  // With fd == InMemory the buffer grows instead of being written out; its
  // bytes are read with Text() and dropped with Clear().
  static constexpr int InMemory = -1;
  static constexpr int NoDescriptor = -2;  // write_ takes the bytes
  explicit OutputBuffer(int fd, std::size_t capacity = 1 << 18);
  // Writes through write: it takes every byte or returns false, errno set.
  using WriteFunction = std::function<bool(std::string_view bytes)>;
  explicit OutputBuffer(WriteFunction write, std::size_t capacity = 1 << 18);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for at least `bytes` more bytes (flushing first when needed); write
  // there and hand the end to Commit. bytes must not exceed the capacity.
  char* Reserve(std::size_t bytes);
  void Commit(char* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  // A text that does not fit, or of a sixteenth of the buffer or more (a
  // chunk's rows), goes out directly once the buffer is written out, not
  // copied through it.
  void Append(std::string_view text);
  void Append(char c) { *Reserve(1) = c; ++used_; }

  std::string_view Text() const noexcept { return {buffer_.get(), used_}; }
  void Clear() noexcept { used_ = 0; }
  // Clear, and give memory back when the buffer grew beyond `keep` bytes
  // (an in-memory buffer that once held a long run of output).
  void ClearAndShrink(std::size_t keep) noexcept;

  // Writes out what is buffered. False once any write has failed; the
  // failure's errno is kept in SavedErrno() and later output is dropped.
  bool Flush();
  bool Failed() const noexcept { return failed_; }
  int SavedErrno() const noexcept { return savedErrno_; }

 private:
  bool WriteOut(std::string_view bytes);

  int fd_;
  WriteFunction write_;
  // Not zero-filled: memory the output never reaches is never touched.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool failed_ = false;
  int savedErrno_ = 0;
};

}  // namespace gridwise::records
