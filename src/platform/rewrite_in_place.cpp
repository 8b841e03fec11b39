#include "platform/rewrite_in_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/fd_io.h"
#include "platform/file_descriptor.h"
#include "platform/file_open.h"
#include "platform/folder_sync.h"
#include "platform/io_error.h"
#include "platform/range_lock.h"
#include "platform/rewrite_journal.h"
#include "platform/temporary_files.h"

namespace tessivo {
namespace {

thread_local std::vector<FileId> writtenByThisThread;

bool HeldForWritingHere(const struct stat& st) {
  return std::find(writtenByThisThread.begin(), writtenByThisThread.end(), FileIdOf(st)) != writtenByThisThread.end();
}

void KeepReadersOut(int fd, const std::string& path) {
  if (!TakeRangeLock(fd, RangeLockKind::Exclusive)) {
    throw AppError(path + " cannot be changed: another program kept reading it; nothing was changed, try again");
  }
}

// Reserves the new size first, so a full disk fails while the old content is still whole.
void ReserveSize(int fd, off_t size, const std::string& path) {
  if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    ThrowErrno(IOStep::Write, path);
}

// Copies the journal's content over the file.
void CopyJournalInto(int fd, int journal, std::uint64_t size, const std::string& path) {
  ReserveSize(fd, static_cast<off_t>(size), path);
  std::vector<char> chunk(256 * 1024);
  for (std::uint64_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, chunk.size()));
    const ssize_t n = ReadFullyAt(journal, chunk.data(), want, static_cast<std::uint64_t>(kJournalHeaderBytes) + done);
    if (n < 0) ThrowErrno(IOStep::Read, path);
    if (n == 0) throw IOError(iocode::ReadBeyondEnd, path);
    WriteAllAt(fd, {chunk.data(), static_cast<std::size_t>(n)}, done, path);
    done += static_cast<std::uint64_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) ThrowErrno(IOStep::Write, path);
  if (::fsync(fd) != 0) throw IOError(iocode::NotYetOnDisk, path);  // the journal stays to write it again
}

// The file is on disk with its new content: the pointer goes first, which
// ends the journal's use wherever it lies, then the journal itself (which a
// user who completed another's rewrite may not be allowed to remove).
void DropJournal(int fd, const std::string& journalPath) {
  ClearJournalPointer(fd);
  ::unlink(journalPath.c_str());
}

// Without a journal (a folder that takes no new file from this user) a crash
// part way leaves a mix of old and new: the new size is still reserved first,
// and readers are kept out while it works.
void RewriteWithoutJournal(int fd, const ProduceBytes& produce, const std::string& path) {
  ByteSink counter(-1, path);
  produce(counter);
  counter.Drain();
  const auto size = static_cast<off_t>(counter.written());
  KeepReadersOut(fd, path);
  ReserveSize(fd, size, path);
  WriteProduced(fd, produce, path);
  if (::ftruncate(fd, size) != 0) ThrowErrno(IOStep::Write, path);
  if (::fsync(fd) != 0) ThrowErrno(IOStep::Sync, path);
}

// Writes the new content to a journal beside the file; returns its size.
std::uint64_t WriteJournal(int fd, const struct stat& st, int journal, const ProduceBytes& produce,
                           const std::string& path) {
  // Whoever may write the file may have to complete the rewrite.
  if (::fchown(journal, static_cast<uid_t>(-1), st.st_gid) == 0) ::fchmod(journal, st.st_mode & 0660);
  if (::lseek(journal, kJournalHeaderBytes, SEEK_SET) < 0) ThrowErrno(IOStep::Write, path);
  ByteSink sink(journal, path);
  produce(sink);
  sink.Drain();
  const std::uint64_t size = sink.written();
  WriteAllAt(journal, JournalHeader(fd, st, journal, size, path), 0, path);
  if (::fsync(journal) != 0) ThrowErrno(IOStep::Sync, path);
  return size;
}

// Puts the journal at its name; a journal already there is one no rewrite
// uses (a rewrite under way holds the range lock this one holds now).
void PlaceJournal(const std::string& temp, const std::string& journalPath, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, journalPath.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EEXIST) ThrowErrno(IOStep::Rename, path);
  RemoveLeftJournal(journalPath, path);
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, journalPath.c_str(), RENAME_NOREPLACE) != 0)
    ThrowErrno(IOStep::Rename, path);
}

std::string ReadOldContent(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(IOStep::Status, path);
  std::string old(static_cast<std::size_t>(st.st_size), '\0');
  const ssize_t n = ReadFullyAt(fd, old.data(), old.size(), 0);
  if (n < 0) ThrowErrno(IOStep::Read, path);
  old.resize(static_cast<std::size_t>(n));
  return old;
}

// A copy that failed part way is undone, so that a reported failure leaves
// nothing to complete later; where even that fails, the journal stays and the
// text says so.
[[noreturn]] void UndoCopy(int fd, const std::string& old, const std::string& journalPath, const std::string& path,
                           const std::exception& failure) {
  try {
    WriteAllAt(fd, old, 0, path);
    if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 || ::fsync(fd) != 0) ThrowErrno(IOStep::Write, path);
  } catch (const IOError&) {
    throw AppError(std::string(failure.what()) + ". The change is kept whole in " + journalPath +
                   " and will be completed when " + path + " is next read or changed: do not make it again.");
  }
  DropJournal(fd, journalPath);
  throw;
}

// Completes the rewrite of the journal found, under the range lock.
void CompleteFrom(int fd, const FoundJournal& journal, const std::string& path) {
  CopyJournalInto(fd, journal.Fd.get(), journal.Size, path);
  DropJournal(fd, journal.Path);
}

}  // namespace

WritingThisFile::WritingThisFile(const struct stat& st) : file_(FileIdOf(st)) { writtenByThisThread.push_back(file_); }

WritingThisFile::~WritingThisFile() {
  const auto at = std::find(writtenByThisThread.begin(), writtenByThisThread.end(), file_);
  if (at != writtenByThisThread.end()) writtenByThisThread.erase(at);
}

void RewriteInPlace(const std::string& path, const ProduceBytes& produce, const struct stat& st,
                    const FileIdentity* read) {
  // New content produced from a file left part rewritten would keep it torn.
  FinishInterruptedRewrite(path);
  Fd fd(OpenWithoutWaiting(path, O_RDWR | O_NOFOLLOW));
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  struct stat opened {};
  if (read != nullptr && (::fstat(fd.get(), &opened) != 0 || IdentityOf(opened) != *read))
    throw IOError(iocode::ReplacedMeanwhile, path);
  const std::string journalPath = JournalPathFor(path, st);
  RemoveStaleTemporaries(journalPath);
  std::string temp;
  Fd journal(OpenTemporaryBeside(journalPath, temp, 0600));
  if (journal.get() < 0) {
    RewriteWithoutJournal(fd.get(), produce, path);
    if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
    return;
  }
  const Fd workingOn(LockTemporary(temp));  // not taken for a stale one while it is written
  std::uint64_t size = 0;
  std::string old;
  try {
    size = WriteJournal(fd.get(), st, journal.get(), produce, path);
    KeepReadersOut(fd.get(), path);
    old = ReadOldContent(fd.get(), path);
    PlaceJournal(temp, journalPath, path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  try {
    SyncFolder(journalPath);
    // Only once the file points at it is the journal in use: a writer killed
    // before left the file untouched.
    if (PointFileAtJournal(fd.get(), journalPath) && ::fsync(fd.get()) != 0) ThrowErrno(IOStep::Sync, path);
  } catch (...) {
    ClearJournalPointer(fd.get());
    ::unlink(journalPath.c_str());
    throw;
  }
  try {
    CopyJournalInto(fd.get(), journal.get(), size, path);
  } catch (const IOError& e) {
    if (e.code() == iocode::NotYetOnDisk) throw;  // the new content is in place; completing it again is harmless
    UndoCopy(fd.get(), old, journalPath, path, e);
  }
  DropJournal(fd.get(), journalPath);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
}

void FinishInterruptedRewrite(const std::string& path) {
  Fd reader(OpenWithoutWaiting(path, O_RDONLY | O_NOFOLLOW));
  struct stat st {};
  if (reader.get() < 0 || ::fstat(reader.get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (!FindJournal(reader.get(), path, st)) return;
  Fd fd(OpenWithoutWaiting(path, O_RDWR | O_NOFOLLOW));
  if (fd.get() < 0) {
    const int err = errno;
    if (err != EACCES && err != EPERM && err != EROFS) ThrowErrno(IOStep::Open, path);
    throw AppError(path + " was left part way through a change by a program that was stopped; only a user who may " +
                   "write it can complete the change (" + IOErrorText(IOCodeFromErrno(err, IOStep::Open)) + ")");
  }
  KeepReadersOut(fd.get(), path);
  // Whoever held the lock before may have completed it meanwhile.
  if (const std::optional<FoundJournal> journal = FindJournal(fd.get(), path, st))
    CompleteFrom(fd.get(), *journal, path);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
}

void HoldForReading(int fd, const std::string& path, const struct stat& st) {
  if (HeldForWritingHere(st)) return;
  // A second round finds the journal gone; a third only when others keep
  // stopping writers meanwhile.
  for (int round = 0; round < 3; ++round) {
    if (!TakeRangeLock(fd, RangeLockKind::Shared)) {
      throw AppError(path + " cannot be read: another program kept changing it; try again");
    }
    // While the shared lock is held no rewrite is at work: a journal in use
    // is one of a writer that was stopped.
    if (!FindJournal(fd, path, st)) return;
    DropRangeLock(fd);
    FinishInterruptedRewrite(path);
  }
  throw AppError(path + " cannot be read: changes of it keep being cut short; try again");
}

}  // namespace tessivo
