#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "platform/io_error.h"

namespace tessivo {
namespace {

// Closes a descriptor on scope exit unless it was released.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes now and reports the result, so a failed close is not lost.
  int closeChecked() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0) throw IOError(iocode::DiskFull, path);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string DirName(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system does not follow a symlink in a sticky world-writable folder
// (/tmp) for anyone but its owner, unless the folder's owner made it; links
// resolved here by hand must meet the same rule, or another user could plant
// one there and make a save overwrite a file of the user's own.
void RefusePlantedLink(const std::string& link, const struct stat& linkStat) {
  struct stat folder {};
  if (::stat(DirName(link).c_str(), &folder) != 0) ThrowErrno(link);
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && linkStat.st_uid != ::geteuid() && linkStat.st_uid != folder.st_uid)
    throw IOError(iocode::AccessDenied, link, "File access denied: a link another user made in a shared folder");
}

// Follows a chain of symlinks to the path that is finally written, also when
// the last link dangles (the file it names is then created).
std::string ResolveLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    RefusePlantedLink(path, st);
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) ThrowErrno(path);
    target.resize(static_cast<size_t>(n));
    path = target.starts_with('/') ? target : DirName(path) + "/" + target;
  }
  throw IOError(IOCodeFromErrno(ELOOP), path);
}

// Opening never waits: without O_NONBLOCK a FIFO with no one at the other end
// would hang the program. Once open, reads and writes wait as usual.
int OpenWithoutWaiting(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fd;
  int now = ::fcntl(fd, F_GETFL);
  if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  return fd;
}

// Produces the bytes into the open file.
void WriteProduced(int fd, const ProduceBytes& produce, const std::string& path) {
  ByteSink sink(fd, path);
  produce(sink);
  sink.Drain();
}

void WriteDirectly(const std::string& path, const ProduceBytes& produce) {
  Fd fd(OpenWithoutWaiting(path, O_WRONLY));
  if (fd.get() < 0) ThrowErrno(path);
  WriteProduced(fd.get(), produce, path);
  if (fd.closeChecked() != 0) ThrowErrno(path);
}

constexpr std::string_view kTemporaryInfix = ".tmp-";
// A temporary is created and locked in one breath; one this old whose lock
// is free belongs to a save that was killed.
constexpr time_t kStaleTemporaryAge = 10;

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes what a killed save of the same target left behind: files named as
// this writer names its temporaries, owned by the user, not locked by a save
// still at work. Another program's files never match the name.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string prefix = BaseName(path) + std::string(kTemporaryInfix);
  DIR* folder = ::opendir(DirName(path).c_str());
  if (folder == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(folder, ::closedir);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !AllDigits(name.substr(prefix.size()))) continue;
    Fd fd(::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime < kStaleTemporaryAge || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
}

// Creates a new, uniquely named file in the target's folder. -1 when the
// folder takes no new file from this user.
int OpenTemporaryBeside(const std::string& path, std::string& temp, mode_t mode) {
  static std::minstd_rand names(static_cast<unsigned>(std::random_device{}()) ^ static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + std::string(kTemporaryInfix) + std::to_string(names());
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return fd;
    if (errno == EACCES || errno == EPERM) return -1;
    if (errno != EEXIST) ThrowErrno(path);
  }
  ThrowErrno(path);
}

// Locks a temporary for as long as the save works on it, so that no other
// save takes it for a stale one; a descriptor of its own, so that the
// written one can be closed, and its close checked, before the rename.
int LockTemporary(const std::string& temp) {
  int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// Gives the new file the owner, group and mode of the one it replaces; false
// when this user may not give it that owner or group.
bool TakeOwnerAndMode(int fd, const struct stat& old, const std::string& path) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) ThrowErrno(path);
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    const uid_t uid = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t gid = now.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (::fchown(fd, uid, gid) != 0) {
      if (errno == EPERM) return false;
      ThrowErrno(path);
    }
  }
  // After the owner: a change of owner clears the set-user-ID bit.
  if (::fchmod(fd, old.st_mode & 07777) != 0) ThrowErrno(path);
  return true;
}

// The rename is only durable once the folder itself is on disk. A folder the
// user may write but not read cannot be opened for that; nothing else is ignored.
void SyncFolder(const std::string& path) {
  Fd dirFd(::open(DirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) {
    if (errno == EACCES) return;
    ThrowErrno(path);
  }
  if (::fsync(dirFd.get()) != 0) ThrowErrno(path);
}

// Gives the new file the ACLs and extended attributes of the one it replaces,
// as a copy by the core utilities does; false when it cannot have them all.
bool TakeAttributes(const std::string& path, int fd, const std::string& temp) {
  const Fd old(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (old.get() < 0) return false;
  // Extended attributes without the ACLs (the default check leaves those to
  // perm_copy_fd, which also sets the mode bits they hold).
  if (::attr_copy_fd(path.c_str(), old.get(), temp.c_str(), fd, nullptr, nullptr) != 0) return false;
  return ::perm_copy_fd(path.c_str(), old.get(), temp.c_str(), fd, nullptr) == 0;
}

// Writes a new file beside the target and renames it over the target; old is
// the target's status when it exists. False, with nothing changed, when the
// new file could not be made to look like the old one.
bool ReplaceByRename(const std::string& path, const ProduceBytes& produce, const struct stat* old) {
  RemoveStaleTemporaries(path);
  std::string temp;
  // A new file gets the mode the user's umask gives any new file.
  Fd fd(OpenTemporaryBeside(path, temp, old != nullptr ? 0600 : 0666));
  if (fd.get() < 0) {
    if (old != nullptr) return false;
    ThrowErrno(path);
  }
  const Fd lock(LockTemporary(temp));
  try {
    if (old != nullptr && (!TakeOwnerAndMode(fd.get(), *old, path) || !TakeAttributes(path, fd.get(), temp))) {
      ::unlink(temp.c_str());
      return false;
    }
    WriteProduced(fd.get(), produce, path);
    if (::fsync(fd.get()) != 0) ThrowErrno(path);
    if (fd.closeChecked() != 0) ThrowErrno(path);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  try {
    SyncFolder(path);
  } catch (const IOError&) {
    throw IOError(iocode::NotYetOnDisk, path);  // the new file is in place: reads see it
  }
  return true;
}

// A rewrite in place first puts the whole new content beside the file, synced,
// so that a crash part way can be completed: a header naming the file (device,
// inode) and the content's size, then the content. The journal is renamed into
// place whole and stays locked while its writer works on the file.
constexpr off_t kJournalHeaderBytes = 96;
constexpr std::string_view kJournalMagic = "tessivo rewrite";

std::string JournalPath(const std::string& path) { return DirName(path) + "/." + BaseName(path) + ".rewrite"; }

std::string JournalHeader(const struct stat& st, off_t size) {
  std::string header = std::string(kJournalMagic) + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) +
                       " " + std::to_string(size) + "\n";
  header.resize(static_cast<std::size_t>(kJournalHeaderBytes), ' ');
  return header;
}

void PwriteAll(int fd, std::string_view bytes, off_t at, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0) throw IOError(iocode::DiskFull, path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
}

// Copies the journal's content over the file. The new size is reserved first,
// so a full disk fails while the old content is still whole.
void CopyJournalInto(int fd, int journal, off_t size, const std::string& path) {
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    ThrowErrno(path);
  std::vector<char> chunk(256 * 1024);
  for (off_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(size - done, static_cast<off_t>(chunk.size())));
    const ssize_t n = ::pread(journal, chunk.data(), want, kJournalHeaderBytes + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(path);
    if (n == 0) throw IOError(iocode::ReadBeyondEnd, path);
    PwriteAll(fd, {chunk.data(), static_cast<std::size_t>(n)}, done, path);
    done += n;
  }
  if (::ftruncate(fd, size) != 0) ThrowErrno(path);
}

// The file is on disk with its new content; only then may the journal go.
void SyncAndDropJournal(int fd, const std::string& path) {
  if (::fsync(fd) != 0) throw IOError(iocode::NotYetOnDisk, path);  // the journal stays to write it again
  ::unlink(JournalPath(path).c_str());
}

// Without a journal (a folder that takes no new file from this user) a crash
// part way leaves a mix of old and new: the new size is still reserved first.
void RewriteWithoutJournal(int fd, const ProduceBytes& produce, const std::string& path) {
  ByteSink counter(-1, path);
  produce(counter);
  counter.Drain();
  const auto size = static_cast<off_t>(counter.written());
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    ThrowErrno(path);
  WriteProduced(fd, produce, path);
  if (::ftruncate(fd, size) != 0) ThrowErrno(path);
  if (::fsync(fd) != 0) ThrowErrno(path);
}

// Rewrites the file itself, for a file that a renamed copy would change
// (another owner, hard links, ACLs a copy cannot take, a folder that takes no
// new file).
void RewriteInPlace(const std::string& path, const ProduceBytes& produce, const struct stat& st) {
  Fd fd(OpenWithoutWaiting(path, O_WRONLY | O_NOFOLLOW));
  if (fd.get() < 0) ThrowErrno(path);
  const std::string journalPath = JournalPath(path);
  RemoveStaleTemporaries(journalPath);
  std::string temp;
  Fd journal(OpenTemporaryBeside(journalPath, temp, 0600));
  if (journal.get() < 0) {
    RewriteWithoutJournal(fd.get(), produce, path);
    if (fd.closeChecked() != 0) ThrowErrno(path);
    return;
  }
  ::flock(journal.get(), LOCK_EX | LOCK_NB);  // a rename keeps the lock: no one completes a rewrite at work
  off_t size = 0;
  try {
    // Whoever may write the file may have to complete the rewrite.
    if (::fchown(journal.get(), static_cast<uid_t>(-1), st.st_gid) == 0) ::fchmod(journal.get(), st.st_mode & 0660);
    if (::lseek(journal.get(), kJournalHeaderBytes, SEEK_SET) < 0) ThrowErrno(path);
    ByteSink sink(journal.get(), path);
    produce(sink);
    sink.Drain();
    size = static_cast<off_t>(sink.written());
    PwriteAll(journal.get(), JournalHeader(st, size), 0, path);
    if (::fsync(journal.get()) != 0) ThrowErrno(path);
    if (::rename(temp.c_str(), journalPath.c_str()) != 0) ThrowErrno(path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  try {
    SyncFolder(journalPath);
  } catch (...) {
    ::unlink(journalPath.c_str());  // the file is untouched yet
    throw;
  }
  // From here a failure leaves the journal, and the next lock completes the rewrite.
  CopyJournalInto(fd.get(), journal.get(), size, path);
  SyncAndDropJournal(fd.get(), path);
  if (fd.closeChecked() != 0) ThrowErrno(path);
}

// Whether this user may remove name from its folder.
bool MayRemove(const std::string& name, const struct stat& st) {
  struct stat folder {};
  if (::stat(DirName(name).c_str(), &folder) != 0) return false;
  if (::faccessat(AT_FDCWD, DirName(name).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  const uid_t me = ::geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || me == 0 || st.st_uid == me || folder.st_uid == me;
}

// Opens a file to be read whole, refusing the kinds the caller cannot use.
int OpenToRead(const std::string& path, ReadableKinds kinds, struct stat& st) {
  ResolveLinks(path);  // a link planted by another user is not read, as it is not written
  int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) ThrowErrno(path);
  Fd guard(fd);
  if (::fstat(fd, &st) != 0) ThrowErrno(path);
  const bool stream = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode);
  if (!S_ISREG(st.st_mode) && !(kinds == ReadableKinds::RegularFileOrStream && stream))
    throw IOError(iocode::NotRegularFile, path);
  return guard.release();
}

}  // namespace

void ReadInChunks(const std::string& path, ReadableKinds kinds, const std::function<bool(std::string_view)>& onChunk) {
  struct stat st {};
  Fd fd(OpenToRead(path, kinds, st));
  // A FIFO opened before its writer reads as ended; wait for the writer, as a shell's cat does.
  if (S_ISFIFO(st.st_mode)) {
    pollfd waiting{fd.get(), POLLIN, 0};
    while (::poll(&waiting, 1, -1) < 0) {
      if (errno != EINTR) ThrowErrno(path);
    }
  }
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0 || !onChunk({chunk.data(), static_cast<size_t>(n)})) break;
  }
  if (fd.closeChecked() != 0) ThrowErrno(path);
}

ReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  BufferReadResult read = ReadFileIntoBuffer(path, maxBytes);
  try {
    return {std::string(read.data.view()), read.errorCode};
  } catch (const std::bad_alloc&) {
    throw IOError(iocode::OutOfMemory, path);
  }
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  ReadResult r = ReadFileBytes(path, maxBytes);
  if (r.errorCode != 0) throw IOError(r.errorCode, path);
  return std::move(r.data);
}

std::string ReadStandardInput(std::size_t maxBytes) {
  const std::string name = "standard input";
  std::string data(maxBytes + 1, '\0');  // one byte more tells a longer input
  size_t used = 0;
  while (used < data.size()) {
    ssize_t n = ::read(STDIN_FILENO, data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(name);
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > maxBytes) throw IOError(iocode::FileTooLarge, name);
  data.resize(used);
  return data;
}

std::optional<std::string> TryReadTextFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  ResolveLinks(path);  // a link planted by another user is not read, as it is not written
  Fd fd(OpenWithoutWaiting(path, O_RDONLY));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  if (!S_ISREG(st.st_mode)) throw IOError(iocode::NotRegularFile, path);
  std::string data;
  char chunk[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0) break;
    const std::string_view got = DataBeforeCtrlZ({chunk, static_cast<size_t>(n)});
    data.append(got);
    if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);
    if (got.size() < static_cast<size_t>(n)) break;
  }
  if (fd.closeChecked() != 0) ThrowErrno(path);
  return data;
}

std::string_view DataBeforeCtrlZ(std::string_view bytes) {
  const void* eof = std::memchr(bytes.data(), 26, bytes.size());
  if (eof == nullptr) return bytes;
  return bytes.substr(0, static_cast<size_t>(static_cast<const char*>(eof) - bytes.data()));
}

ByteSink::ByteSink(int fd, const std::string& path) : fd_(fd), path_(path) {}

namespace {
constexpr std::size_t kSinkBytes = 256 * 1024;
}  // namespace

void ByteSink::append(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty text may have no bytes at all to copy from
  if (used_ + bytes.size() > kSinkBytes) {
    Drain();
    if (bytes.size() >= kSinkBytes) {
      if (fd_ >= 0) WriteAll(fd_, bytes, path_);
      written_ += bytes.size();
      return;
    }
  }
  if (!held_) held_ = std::make_unique_for_overwrite<char[]>(kSinkBytes);
  std::memcpy(held_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void ByteSink::Drain() {
  if (fd_ >= 0) WriteAll(fd_, std::string_view(held_.get(), used_), path_);
  written_ += used_;
  used_ = 0;
}

void ByteBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  LargeMemory bigger = AllocateLarge(capacity);
  if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
  bytes_ = std::move(bigger);
  capacity_ = capacity;
}

BufferReadResult ReadFileIntoBuffer(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  Fd fd(OpenToRead(path, ReadableKinds::RegularFile, st));
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw IOError(iocode::FileTooLarge, path);
  BufferReadResult result;
  ByteBuffer& data = result.data;
  try {
    data.Reserve(std::max<size_t>(64 * 1024, static_cast<size_t>(st.st_size) + 1));  // +1 sees the end in one pass
    for (;;) {
      if (data.spare() == 0) {
        if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);  // it grew while being read
        data.Reserve(data.size() * 2);
      }
      ssize_t n = ::read(fd.get(), data.end(), data.spare());
      if (n < 0) {
        if (errno == EINTR) continue;
        result.errorCode = IOCodeFromErrno(errno);
        break;
      }
      if (n == 0) break;
      data.Grow(static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    throw IOError(iocode::OutOfMemory, path);
  }
  if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);
  if (fd.closeChecked() != 0) ThrowErrno(path);
  return result;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteFileAtomically(path, [bytes](ByteSink& sink) { sink.append(bytes); });
}

void WriteFileAtomically(const std::string& path, const ProduceBytes& produce) {
  if (path.empty()) throw IOError(iocode::FileNotFound, path);
  const std::string target = ResolveLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) ThrowErrno(path);
    ReplaceByRename(target, produce, nullptr);
    return;
  }
  if (S_ISDIR(st.st_mode)) throw IOError(iocode::NotRegularFile, path, "Is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return WriteDirectly(target, produce);
  // Refused as the shell refuses "echo x > file": a rename would not ask.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ThrowErrno(target);
  if (st.st_nlink == 1 && ReplaceByRename(target, produce, &st)) return;
  RewriteInPlace(target, produce, st);
}

void FinishInterruptedRewrite(const std::string& path) {
  const std::string journalPath = JournalPath(path);
  Fd journal(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (journal.get() < 0) return;
  struct stat js {
  }, named{};
  if (::fstat(journal.get(), &js) != 0 || !S_ISREG(js.st_mode)) return;
  if (::flock(journal.get(), LOCK_EX | LOCK_NB) != 0) return;  // its writer is at work
  // Its writer may have finished and removed it while this one waited.
  if (::lstat(journalPath.c_str(), &named) != 0 || named.st_ino != js.st_ino || named.st_dev != js.st_dev) return;
  if (!MayRemove(journalPath, js)) return;  // left for a user who may complete it
  std::string header(static_cast<std::size_t>(kJournalHeaderBytes), '\0');
  if (::pread(journal.get(), header.data(), header.size(), 0) != kJournalHeaderBytes) return;
  unsigned long long dev = 0, ino = 0;
  long long size = -1;
  const std::string format = std::string(kJournalMagic) + " %llu %llu %lld";
  struct stat st {};
  const bool forThisFile = std::sscanf(header.c_str(), format.c_str(), &dev, &ino, &size) == 3 &&
                           js.st_size == kJournalHeaderBytes + size && ::stat(path.c_str(), &st) == 0 &&
                           st.st_dev == dev && st.st_ino == ino && S_ISREG(st.st_mode);
  // A journal of a file that has since been replaced whole is of no use.
  if (!forThisFile) {
    ::unlink(journalPath.c_str());
    return;
  }
  Fd fd(OpenWithoutWaiting(path, O_WRONLY | O_NOFOLLOW));
  if (fd.get() < 0) ThrowErrno(path);
  CopyJournalInto(fd.get(), journal.get(), static_cast<off_t>(size), path);
  SyncAndDropJournal(fd.get(), path);
  if (fd.closeChecked() != 0) ThrowErrno(path);
}

}  // namespace tessivo

namespace tessivo {

std::string WrittenPath(const std::string& path) { return ResolveLinks(path); }

}  // namespace tessivo
