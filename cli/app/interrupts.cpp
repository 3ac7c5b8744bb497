#include "cli/app/interrupts.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace gridwise::cli {
namespace {

sigset_t InterruptSignals() noexcept {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

HoldInterrupts::HoldInterrupts() noexcept {
  const sigset_t signals = InterruptSignals();
  pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

HoldInterrupts::~HoldInterrupts() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool WriteWhole(int fd, std::string_view bytes) noexcept {
  const HoldInterrupts held;
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Output left non-blocking by whoever shares it: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      return false;
    }
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

std::thread StartWorkerThread(std::function<void()> work) {
#ifndef __EMSCRIPTEN__  // the page's build has no threads to start
  // std::thread takes the process's default attributes: set the stack size
  // there once, before the first worker.
  static std::once_flag stackSet;
  std::call_once(stackSet, [] {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, WorkerStackBytes) == 0)
      pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
  });
#endif
  const HoldInterrupts held;  // the new thread inherits the blocked signals
  return std::thread(std::move(work));
}

}  // namespace gridwise::cli
