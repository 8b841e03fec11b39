/*
 * Makes, locks and clears the temporary files that stand beside a save's target.
 * OpenTemporaryBeside and RemoveStaleTemporaries both take the name's beginning from
 * TemporaryPrefix, so the cleaner recognises what the maker created: that prefix and then decimal
 * digits alone. The flock that LockTemporary takes marks a file as in use, and the cleaner removes
 * a file only once it has won that lock itself.
 */
#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string_view>

#include "platform/byte_hash.h"
#include "platform/file_descriptor.h"
#include "platform/file_paths.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

constexpr std::string_view kTemporaryInfix = ".tmp-";
// A temporary is created and locked in one breath; one this old whose lock
// is free belongs to a save that was killed.
constexpr time_t kStaleTemporaryAge = 10;

// What every temporary of path is named: the target's name and the infix, or,
// where a name that long would not fit (NAME_MAX), a short one hashed from it.
std::string TemporaryPrefix(const std::string& path) {
  const std::string name = FileNameOf(path);
  // The generator's largest number is 2147483646, ten digits. With a NAME_MAX of 255, a target
  // name of up to 240 bytes is kept: 240 + 5 + 10 = 255.
  constexpr std::size_t kLongestNumber = 10;
  if (name.size() + kTemporaryInfix.size() + kLongestNumber <= NAME_MAX) return name + std::string(kTemporaryInfix);
  char hashed[40];
  std::snprintf(hashed, sizeof hashed, ".tessivo-%016llx", static_cast<unsigned long long>(HashOfBytes(name)));
  return hashed + std::string(kTemporaryInfix);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
  const std::string prefix = TemporaryPrefix(path);
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (folder == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(folder, ::closedir);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !AllDigits(name.substr(prefix.size()))) continue;
    // O_NONBLOCK keeps a FIFO of a matching name from stalling the open. The checks below then
    // look at the opened file itself, not at its name.
    Fd fd(::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Age comes first, so a file just created is not locked here while its own save is about to
    // lock it. The lock is held until fd closes at the end of the pass, after the unlink.
    if (now - st.st_mtime < kStaleTemporaryAge || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
}

int OpenTemporaryBeside(const std::string& path, std::string& temp, mode_t mode) {
  static std::minstd_rand names(static_cast<unsigned>(std::random_device{}()) ^ static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = FolderOf(path) + "/" + TemporaryPrefix(path) + std::to_string(names());
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return fd;
    if (errno == EACCES || errno == EPERM) return -1;
    // Only a name already taken is worth another number; O_EXCL makes that case fail instead of
    // opening the other file.
    if (errno != EEXIST) ThrowErrno(IOStep::Open, path);
  }
  ThrowErrno(IOStep::Open, path);
}

int LockTemporary(const std::string& temp) {
  int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

}  // namespace tessivo
