/*
 * Collects output bytes in one buffer that either grows as needed (InMemory) or is written to a
 * file descriptor whenever it fills. Callers either Append text, or Reserve room and write at the
 * returned pointer.
 */
#include "cli/write/output_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gridwise::cli {

OutputBuffer::OutputBuffer(int fd, std::size_t capacity) : fd_(fd), buffer_(capacity) {}

char* OutputBuffer::Reserve(std::size_t bytes) {
  if (buffer_.size() - used_ < bytes) {
    if (fd_ == InMemory) {
      buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
    } else {
      Flush();
    }
  }
  return buffer_.data() + used_;
}

void OutputBuffer::Append(std::string_view text) {
  if (fd_ == InMemory) Reserve(text.size());
  while (!text.empty()) {
    const std::size_t room = buffer_.size() - used_;
    const std::size_t part = text.size() < room ? text.size() : room;
    std::memcpy(buffer_.data() + used_, text.data(), part);
    used_ += part;
    text.remove_prefix(part);
    // Room ran out before the text did, so the buffer is flushed and the rest copied. In memory
    // this never happens, since Reserve has already made room.
    if (!text.empty()) Flush();
  }
}

bool OutputBuffer::Flush() {
  if (fd_ == InMemory) return true;
  std::size_t done = 0;
  // Retries on EINTR. After any other error failed_ stays set, so later flushes write nothing, and
  // savedErrno_ keeps the cause.
  while (!failed_ && done < used_) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, used_ - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno != EINTR) {
      failed_ = true;
      savedErrno_ = errno;
    }
  }
  used_ = 0;  // after a failure the output is lost anyway; keep the buffer usable
  return !failed_;
}

}  // namespace gridwise::cli
