#pragma once
// The right to change an SDB file: every writer (the window, tessivo-cli, a
// second window) holds it from reading the file to the rename of the new one,
// so no writer saves over a change it has not seen. Readers need no lock: the
// file is only ever replaced whole.

#include <chrono>
#include <string>

namespace tessivo {

// The lock file of an SDB file: ".NAME.lock" in the folder of the file that a
// save replaces (symlinks followed). It cannot be the SDB file itself: a save
// renames a new file over it, and a lock on the old inode would not stop a
// writer that opens the new one. Beside the file, every user and machine that
// can write the collection finds the same lock, and a save needs that folder
// to be writable anyway.
std::string SdbLockPath(const std::string& sdbPath);

class SdbLock {
 public:
  // How long a writer waits for another before giving up: far longer than
  // any save holds it, short enough that a stuck holder is reported.
  static constexpr std::chrono::milliseconds kDefaultWait{20000};

  // Waits up to `wait` for the exclusive lock of sdbPath. Throws IOError for
  // sdbPath when its folder is missing; AppError naming the lock file when it
  // cannot be created or locked (a folder the user may read but not write),
  // or when another writer held it for the whole wait.
  explicit SdbLock(const std::string& sdbPath, std::chrono::milliseconds wait = kDefaultWait);
  SdbLock(const SdbLock&) = delete;
  SdbLock& operator=(const SdbLock&) = delete;
  // Closing the file releases the lock; the kernel does the same for a
  // holder that dies, so a lock never outlives its process.
  ~SdbLock();

 private:
  int fd_ = -1;
};

}  // namespace tessivo
