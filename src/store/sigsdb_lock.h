#pragma once
// The right to change a SigsDB file: every writer (the window, tessivo-cli, a
// second window) holds it from reading the file to the save of the new one,
// so no writer saves over a change it has not seen. Readers take no part in
// it: the file is replaced whole, or rewritten in place under the range lock
// that every reader takes (platform/rewrite_in_place.h).

#include <chrono>
#include <optional>
#include <string>

#include "platform/io_error.h"
#include "platform/rewrite_in_place.h"
#include "platform/stop_flag.h"

namespace tessivo {

// Another writer held the lock for the whole wait.
class SigsDBLockBusy : public AppError {
 public:
  using AppError::AppError;
};

// The wait was stopped through its StopFlag before the lock was taken.
class SigsDBLockStopped : public AppError {
 public:
  using AppError::AppError;
};

class SigsDBLock {
 public:
  // How long a writer waits for another before giving up: far longer than
  // any save holds it, short enough that a stuck holder is reported. It is
  // the wait for one holder: each time the lock changes hands (the file at
  // the path is replaced, or rewritten in place) the wait starts anew.
  static constexpr std::chrono::milliseconds kDefaultWait{20000};

  // Waits up to `wait` for the exclusive lock of sigsDBPath. The lock is taken
  // on the file itself (symlinks followed), so every name and hard link that
  // reaches it meets the same lock and no file of ours sits beside it; a
  // collection that does not exist yet is locked through its folder until it
  // is created. Once held, a rewrite that a killed writer left unfinished is
  // completed (a journal that is not a whole one of its own stops it with
  // RewriteJournalRefused). Throws IOError for sigsDBPath when the file or its folder cannot
  // be opened; AppError when the lock cannot be taken, SigsDBLockBusy when
  // one writer held it for the whole wait (no other took it or changed the
  // file meanwhile), SigsDBLockStopped when stop is stopped while another
  // writer holds it.
  explicit SigsDBLock(const std::string& sigsDBPath, std::chrono::milliseconds wait = kDefaultWait,
                      const StopFlag* stop = nullptr);
  SigsDBLock(const SigsDBLock&) = delete;
  SigsDBLock& operator=(const SigsDBLock&) = delete;
  // Closing the file releases the lock; the kernel does the same for a
  // holder that dies, so a lock never outlives its process.
  ~SigsDBLock();

 private:
  int fd_ = -1;
  std::optional<WritingThisFile> writing_;  // this thread's reads of the file need no lock of their own
};

}  // namespace tessivo
