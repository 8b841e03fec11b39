#include "platform/range_lock.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tessivo {
namespace {

bool SetLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, also as it grows
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool TakeRangeLock(int fd, RangeLockKind kind, std::chrono::milliseconds wait) {
  const short type = kind == RangeLockKind::Shared ? F_RDLCK : F_WRLCK;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Polled rather than blocking, so that the wait has an end.
  auto pause = std::chrono::milliseconds(1);
  while (!SetLock(fd, type)) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return true;  // no such locks here
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return true;
}

void DropRangeLock(int fd) { SetLock(fd, F_UNLCK); }

}  // namespace tessivo
