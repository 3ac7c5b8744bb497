// Buffered output to a file descriptor with write(2): lines are assembled in
// place and written in large blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace gridwise::records {

class OutputBuffer {
 public:
  // With fd == InMemory the buffer grows instead of being written out; its
  // bytes are read with Text() and dropped with Clear().
  static constexpr int InMemory = -1;
  explicit OutputBuffer(int fd, std::size_t capacity = 1 << 18);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for at least `bytes` more bytes (flushing first when needed); write
  // there and hand the end to Commit. bytes must not exceed the capacity.
  char* Reserve(std::size_t bytes);
  void Commit(char* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  void Append(std::string_view text);
  void Append(char c) { *Reserve(1) = c; ++used_; }

  std::string_view Text() const noexcept { return {buffer_.get(), used_}; }
  void Clear() noexcept { used_ = 0; }
  // Clear, and give memory back when the buffer grew beyond `keep` bytes
  // (an in-memory buffer that once held a long run of output).
  void ClearAndShrink(std::size_t keep);

  // Writes out what is buffered. False once any write has failed; the
  // failure's errno is kept in SavedErrno() and later output is dropped.
  bool Flush();
  bool Failed() const noexcept { return failed_; }
  int SavedErrno() const noexcept { return savedErrno_; }

 private:
  int fd_;
  // Not zero-filled: memory the output never reaches is never touched.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool failed_ = false;
  int savedErrno_ = 0;
};

}  // namespace gridwise::records
