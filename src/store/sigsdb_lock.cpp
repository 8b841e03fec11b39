#include "store/sigsdb_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/file_identity.h"
#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

std::string WaitText(std::chrono::milliseconds wait) {
  const auto n = wait.count();
  return n % 1000 == 0 ? std::to_string(n / 1000) + (n == 1000 ? " second" : " seconds") : std::to_string(n) + " ms";
}

// What the lock is taken on: the file, or its folder while the file is missing.
int OpenLockTarget(const std::string& sigsDBPath, const std::string& target, bool& missing) {
  // Never waits on a FIFO; read access is all flock needs.
  int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  missing = fd < 0 && errno == ENOENT;
  if (missing) fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(sigsDBPath);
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

// What a waiting thread and the thread that blocks on the lock for it share.
struct LockHandoff {
  std::mutex Mutex;
  std::condition_variable Taken;
  bool Done = false;  // the blocking call returned
  int Error = 0;      // its errno, 0 when the lock is held
};

// How often a sleeping waiter looks at its stop flag.
constexpr std::chrono::milliseconds kStopLook{50};

// When a waiter's time runs out. The wait is for one holder: it counts from
// the last time the lock changed hands, so a waiter in a moving queue never
// gives up, however long the queue.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds wait) : wait_(wait) { Restart(); }
  void Restart() { at_ = std::chrono::steady_clock::now() + wait_; }
  std::chrono::steady_clock::time_point At() const { return at_; }
  // At the deadline, for the file fd a waiter slept on since it saw its
  // status seen: a writer that rewrote the file in place kept its name, so
  // its change time tells when the lock last moved on; the wait then counts
  // from that. False when the file did not change, or not within the wait.
  bool MovedOn(int fd, struct stat& seen) {
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) return false;
    if (now.st_ctim.tv_sec == seen.st_ctim.tv_sec && now.st_ctim.tv_nsec == seen.st_ctim.tv_nsec) return false;
    seen = now;
    const auto changed =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(now.st_ctim.tv_sec) + std::chrono::nanoseconds(now.st_ctim.tv_nsec)));
    const auto age = std::max(std::chrono::system_clock::duration::zero(), std::chrono::system_clock::now() - changed);
    if (age >= wait_) return false;
    at_ = std::chrono::steady_clock::now() + (wait_ - std::chrono::duration_cast<std::chrono::milliseconds>(age));
    return true;
  }

 private:
  std::chrono::milliseconds wait_;
  std::chrono::steady_clock::time_point at_;
};

// Takes the exclusive lock of fd, sleeping until it comes free, deadline
// passes or stop is stopped. Returns 0, EWOULDBLOCK at the deadline,
// ECANCELED when stopped, or the errno of flock. A
// blocking flock has no time limit and cannot be called off, so it runs in a
// thread of its own on a duplicate of fd: the lock belongs to the open file
// both share. A waiter that gives up leaves the thread behind, which lets go
// of the lock as soon as it gets it.
int LockBefore(int fd, Deadline& deadline, const StopFlag* stop) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK && errno != EINTR) return errno;
  struct stat seen {};
  if (::fstat(fd, &seen) != 0) return errno;
  if (std::chrono::steady_clock::now() >= deadline.At()) return EWOULDBLOCK;
  const int blocking = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (blocking < 0) return errno;
  auto handoff = std::make_shared<LockHandoff>();
  try {
    std::thread([handoff, blocking] {
      int error = 0;
      while (::flock(blocking, LOCK_EX) != 0) {
        if (errno != EINTR) {
          error = errno;
          break;
        }
      }
      {
        const std::lock_guard lock(handoff->Mutex);
        handoff->Done = true;
        handoff->Error = error;
      }
      handoff->Taken.notify_one();
      // The waiter's descriptor keeps the lock; after a waiter that gave up
      // this was the last one of the open file, and the lock goes with it.
      ::close(blocking);
    }).detach();
  } catch (const std::system_error& e) {
    ::close(blocking);
    return e.code().value();
  }
  std::unique_lock lock(handoff->Mutex);
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    const auto until = stop != nullptr ? std::min(deadline.At(), now + kStopLook) : deadline.At();
    if (handoff->Taken.wait_until(lock, until, [&handoff] { return handoff->Done; })) return handoff->Error;
    if (std::chrono::steady_clock::now() >= deadline.At() && !deadline.MovedOn(fd, seen)) return EWOULDBLOCK;
    if (stop != nullptr && stop->Stopped()) return ECANCELED;
  }
}

}  // namespace

SigsDBLock::SigsDBLock(const std::string& sigsDBPath, std::chrono::milliseconds wait, const StopFlag* stop) {
  if (sigsDBPath.empty()) throw IOError(iocode::FileNotFound, sigsDBPath);
  const std::string target = WrittenPath(sigsDBPath);
  Deadline deadline(wait);
  for (;;) {
    bool missing = false;
    fd_ = OpenLockTarget(sigsDBPath, target, missing);
    if (const int err = LockBefore(fd_, deadline, stop); err != 0) {
      ::close(fd_);
      if (err == ECANCELED)
        throw SigsDBLockStopped("The wait for the sigs database " + sigsDBPath + " was stopped; nothing was changed");
      if (err != EWOULDBLOCK) {
        throw AppError("The sigs database " + sigsDBPath + " cannot be changed: it cannot be locked (" +
                       IOErrorText(IOCodeFromErrno(err)) + ")");
      }
      throw SigsDBLockBusy("The sigs database " + sigsDBPath +
                           " is being changed by another program (it stayed locked for " + WaitText(wait) +
                           "); nothing was changed, try again");
    }
    // A save by rename made the file waited on stale: its lock came free only
    // to tell this writer to wait on the file now at the path, whose wait
    // starts anew.
    if (StillNamesLocked(target, fd_, missing)) break;
    ::close(fd_);
    deadline.Restart();
  }
  try {
    FinishInterruptedRewrite(target);
    if (struct stat held{}; ::fstat(fd_, &held) == 0 && S_ISREG(held.st_mode)) writing_.emplace(held);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

SigsDBLock::~SigsDBLock() { ::close(fd_); }

}  // namespace tessivo
