#include "records/write/output_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace gridwise::records {

OutputBuffer::OutputBuffer(int fd, std::size_t capacity)
    : fd_(fd), buffer_(new char[capacity]), capacity_(capacity) {}

OutputBuffer::OutputBuffer(WriteFunction write, std::size_t capacity)
    : fd_(NoDescriptor), write_(std::move(write)), buffer_(new char[capacity]), capacity_(capacity) {}

char* OutputBuffer::Reserve(std::size_t bytes) {
  if (capacity_ - used_ < bytes) {
    if (fd_ == InMemory) {
      // Grow by half: a chunk's output may be a few MiB, and doubling would
      // hold up to twice what it needs.
      const std::size_t capacity = std::max(capacity_ + capacity_ / 2, used_ + bytes);
      std::unique_ptr<char[]> grown(new char[capacity]);
      if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), used_);
      buffer_ = std::move(grown);
      capacity_ = capacity;
    } else {
      Flush();
    }
  }
  return buffer_.get() + used_;
}

void OutputBuffer::Append(std::string_view text) {
  if (text.empty()) return;
  if (fd_ == InMemory) {
    Reserve(text.size());
  } else if (text.size() > capacity_ - used_ || text.size() >= capacity_ / 16) {
    if (Flush()) WriteOut(text);
    return;
  }
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputBuffer::ClearAndShrink(std::size_t keep) noexcept {
  used_ = 0;
  if (capacity_ > keep) {
    // The larger buffer goes first, so its memory can serve the smaller one;
    // without even that, the buffer starts empty and grows when written.
    buffer_.reset();
    buffer_.reset(new (std::nothrow) char[keep]);
    capacity_ = buffer_ ? keep : 0;
  }
}

bool OutputBuffer::WriteOut(std::string_view bytes) {
  if (failed_) return false;
  if (bytes.empty()) return true;
  if (write_) {
    if (!write_(bytes)) {
      failed_ = true;
      savedErrno_ = errno;
    }
    return !failed_;
  }
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (errno != EINTR) {
      failed_ = true;
      savedErrno_ = errno;
      return false;
    }
  }
  return true;
}

bool OutputBuffer::Flush() {
  if (fd_ == InMemory) return true;
  WriteOut({buffer_.get(), used_});
  used_ = 0;  // after a failure the output is lost anyway; keep the buffer usable
  return !failed_;
}

}  // namespace gridwise::records
