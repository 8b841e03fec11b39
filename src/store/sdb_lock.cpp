#include "store/sdb_lock.h"

#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

std::string SdbLockPath(const std::string& sdbPath) {
  const std::string target = WrittenPath(sdbPath);
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".lock";
}

SdbLock::SdbLock(const std::string& sdbPath, std::chrono::milliseconds wait) {
  if (sdbPath.empty()) throw IOError(iocode::FileNotFound, sdbPath);
  const std::string lockPath = SdbLockPath(sdbPath);
  // The lock file is never removed: a writer that unlinked it could let the
  // next one lock a new file while a third still waits on the old.
  // Opened for reading, which is all flock needs: another user who may write
  // the collection's folder can then lock a lock file that the first one made.
  do {
    fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // No folder to hold it: the same error a save would meet, about the database itself.
    if (errno == ENOENT || errno == ENOTDIR) ThrowErrno(sdbPath);
    throw AppError("The sigs database " + sdbPath + " cannot be changed: its lock file " + lockPath +
                   " cannot be created (" + IOErrorText(IOCodeFromErrno(errno)) + ")");
  }

  // Polled rather than blocking, so that the wait has an end.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      if (err != EWOULDBLOCK) {
        throw AppError("The sigs database " + sdbPath + " cannot be changed: its lock file " + lockPath +
                       " cannot be locked (" + IOErrorText(IOCodeFromErrno(err)) + ")");
      }
      throw AppError("The sigs database " + sdbPath + " is being changed by another program (its lock file " +
                     lockPath + " stayed locked for " + WaitText(wait) + "); nothing was changed, try again");
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
  }
}

SdbLock::~SdbLock() { ::close(fd_); }

}  // namespace tessivo
