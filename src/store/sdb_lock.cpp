#include "store/sdb_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

std::string WaitText(std::chrono::milliseconds wait) {
  const auto n = wait.count();
  return n % 1000 == 0 ? std::to_string(n / 1000) + (n == 1000 ? " second" : " seconds") : std::to_string(n) + " ms";
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What the lock is taken on: the file, or its folder while the file is missing.
int OpenLockTarget(const std::string& sdbPath, const std::string& target, bool& missing) {
  // Never waits on a FIFO; read access is all flock needs.
  int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  missing = fd < 0 && errno == ENOENT;
  if (missing) fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(sdbPath);
  return fd;
}

// Whether the path still names what was locked: a save by rename puts a new
// file in its place, whose lock is the one the next writer must take.
bool StillNamesLocked(const std::string& target, int fd, bool missing) {
  struct stat now {};
  if (::stat(target.c_str(), &now) != 0) return missing && errno == ENOENT;
  if (missing) return false;
  struct stat locked {};
  return ::fstat(fd, &locked) == 0 && SameFile(now, locked);
}

// Pauses between two tries for the lock; true when stop ends the wait.
bool StoppedDuringPause(const StopFlag* stop, std::chrono::milliseconds pause) {
  if (stop != nullptr) return stop->PauseUnlessStopped(pause);
  std::this_thread::sleep_for(pause);
  return false;
}

}  // namespace

SdbLock::SdbLock(const std::string& sdbPath, std::chrono::milliseconds wait, const StopFlag* stop) {
  if (sdbPath.empty()) throw IOError(iocode::FileNotFound, sdbPath);
  const std::string target = WrittenPath(sdbPath);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    bool missing = false;
    fd_ = OpenLockTarget(sdbPath, target, missing);
    // Polled rather than blocking, so that the wait has an end.
    auto pause = std::chrono::milliseconds(1);
    bool stale = false;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      if (err == EINTR) continue;
      if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
        ::close(fd_);
        if (err != EWOULDBLOCK) {
          throw AppError("The sigs database " + sdbPath + " cannot be changed: it cannot be locked (" +
                         IOErrorText(IOCodeFromErrno(err)) + ")");
        }
        throw SdbLockBusy("The sigs database " + sdbPath +
                          " is being changed by another program (it stayed locked for " + WaitText(wait) +
                          "); nothing was changed, try again");
      }
      // A save by rename made the file waited on stale: its lock will come
      // free, but only to tell the next writer to wait on the new file. With
      // many writers, taking each stale lock in turn would queue them behind
      // every file that ever stood at the path.
      if (!StillNamesLocked(target, fd_, missing)) {
        stale = true;
        break;
      }
      if (StoppedDuringPause(stop, pause)) {
        ::close(fd_);
        throw SdbLockStopped("The wait for the sigs database " + sdbPath + " was stopped; nothing was changed");
      }
      pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
    if (!stale && StillNamesLocked(target, fd_, missing)) break;
    ::close(fd_);
  }
  try {
    FinishInterruptedRewrite(target);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

SdbLock::~SdbLock() { ::close(fd_); }

}  // namespace tessivo
