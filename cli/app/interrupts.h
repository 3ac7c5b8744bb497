// Interrupts end a run between records, never inside one.
//
// SIGINT, SIGTERM, SIGHUP and SIGPIPE keep their default action, so the run
// still ends with the signal (the shell sees 130, 143, 129 or 141), but a
// write of standard output or standard error holds them back until it is
// done: each write is a run of whole records (or whole diagnostic lines),
// so whatever stands written when the signal acts ends at a record's end.
// Worker threads block them for their whole life, so they reach the thread
// that reads and writes; there they act at once while it waits for input or
// for a worker, and after the write while it writes.
//
// A reader that stops reading holds the write, and with it the signal, until
// it reads on or closes the pipe; SIGKILL still ends the run at once.
#pragma once

#include <csignal>
#include <functional>
#include <string_view>
#include <thread>

namespace gridwise::cli {

// While alive, the calling thread holds the interrupting signals back; when
// it goes, a signal that came meanwhile takes effect.
class HoldInterrupts {
 public:
  HoldInterrupts() noexcept;
  ~HoldInterrupts();
  HoldInterrupts(const HoldInterrupts&) = delete;
  HoldInterrupts& operator=(const HoldInterrupts&) = delete;

 private:
  sigset_t previous_;
};

// Writes every byte to fd, retrying short writes, with interrupts held back
// until it is done. False with errno set when a write fails.
bool WriteWhole(int fd, std::string_view bytes) noexcept;

// A worker thread's stack: its deepest call takes a few kilobytes (musl
// gives every thread 128 KiB), and the system's default of 8 MiB a thread is
// what made eight workers fail under a tight address-space limit (ulimit -v).
inline constexpr std::size_t WorkerStackBytes = std::size_t{256} << 10;

// Starts work on a thread of WorkerStackBytes that never receives the
// interrupting signals. Throws std::system_error or std::bad_alloc when the
// system has no thread or memory to give, as std::thread does.
std::thread StartWorkerThread(std::function<void()> work);

}  // namespace gridwise::cli
