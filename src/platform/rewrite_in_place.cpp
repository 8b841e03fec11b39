#include "platform/rewrite_in_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/fd_io.h"
#include "platform/file_descriptor.h"
#include "platform/file_open.h"
#include "platform/file_paths.h"
#include "platform/folder_sync.h"
#include "platform/io_error.h"
#include "platform/temporary_files.h"

namespace tessivo {
namespace {

// The journal: a header naming the file (device, inode) and the content's
// size, then the content. It is renamed into place whole and stays locked
// while its writer works on the file.
constexpr off_t kJournalHeaderBytes = 96;
constexpr std::string_view kJournalMagic = "tessivo rewrite";

std::string JournalPath(const std::string& path) { return FolderOf(path) + "/." + FileNameOf(path) + ".rewrite"; }

std::string JournalHeader(const struct stat& st, off_t size) {
  std::string header = std::string(kJournalMagic) + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) +
                       " " + std::to_string(size) + "\n";
  header.resize(static_cast<std::size_t>(kJournalHeaderBytes), ' ');
  return header;
}

// Reserves the new size first, so a full disk fails while the old content is still whole.
void ReserveSize(int fd, off_t size, const std::string& path) {
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    ThrowErrno(IOStep::Write, path);
}

// Copies the journal's content over the file.
void CopyJournalInto(int fd, int journal, off_t size, const std::string& path) {
  ReserveSize(fd, size, path);
  std::vector<char> chunk(256 * 1024);
  for (off_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(size - done, static_cast<off_t>(chunk.size())));
    const ssize_t n = ReadFullyAt(journal, chunk.data(), want, static_cast<std::uint64_t>(kJournalHeaderBytes + done));
    if (n < 0) ThrowErrno(IOStep::Read, path);
    if (n == 0) throw IOError(iocode::ReadBeyondEnd, path);
    WriteAllAt(fd, {chunk.data(), static_cast<std::size_t>(n)}, static_cast<std::uint64_t>(done), path);
    done += n;
  }
  if (::ftruncate(fd, size) != 0) ThrowErrno(IOStep::Write, path);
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
  ReserveSize(fd, size, path);
  WriteProduced(fd, produce, path);
  if (::ftruncate(fd, size) != 0) ThrowErrno(IOStep::Write, path);
  if (::fsync(fd) != 0) ThrowErrno(IOStep::Sync, path);
}

// Whether this user may remove name from its folder.
bool MayRemove(const std::string& name, const struct stat& st) {
  struct stat folder {};
  if (::stat(FolderOf(name).c_str(), &folder) != 0) return false;
  if (::faccessat(AT_FDCWD, FolderOf(name).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  const uid_t me = ::geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || me == 0 || st.st_uid == me || folder.st_uid == me;
}

}  // namespace

void RewriteInPlace(const std::string& path, const ProduceBytes& produce, const struct stat& st) {
  Fd fd(OpenWithoutWaiting(path, O_WRONLY | O_NOFOLLOW));
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  const std::string journalPath = JournalPath(path);
  RemoveStaleTemporaries(journalPath);
  std::string temp;
  Fd journal(OpenTemporaryBeside(journalPath, temp, 0600));
  if (journal.get() < 0) {
    RewriteWithoutJournal(fd.get(), produce, path);
    if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
    return;
  }
  ::flock(journal.get(), LOCK_EX | LOCK_NB);  // a rename keeps the lock: no one completes a rewrite at work
  off_t size = 0;
  try {
    // Whoever may write the file may have to complete the rewrite.
    if (::fchown(journal.get(), static_cast<uid_t>(-1), st.st_gid) == 0) ::fchmod(journal.get(), st.st_mode & 0660);
    if (::lseek(journal.get(), kJournalHeaderBytes, SEEK_SET) < 0) ThrowErrno(IOStep::Write, path);
    ByteSink sink(journal.get(), path);
    produce(sink);
    sink.Drain();
    size = static_cast<off_t>(sink.written());
    WriteAllAt(journal.get(), JournalHeader(st, size), 0, path);
    if (::fsync(journal.get()) != 0) ThrowErrno(IOStep::Sync, path);
    if (::rename(temp.c_str(), journalPath.c_str()) != 0) ThrowErrno(IOStep::Rename, path);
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
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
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
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  CopyJournalInto(fd.get(), journal.get(), static_cast<off_t>(size), path);
  SyncAndDropJournal(fd.get(), path);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
}

}  // namespace tessivo
