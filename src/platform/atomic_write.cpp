#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_descriptor.h"
#include "platform/file_open.h"
#include "platform/folder_sync.h"
#include "platform/io_error.h"
#include "platform/temporary_files.h"

namespace tessivo {
namespace {

thread_local KeepPublishedFilesLocked* keeper = nullptr;

void WriteDirectly(const std::string& path, const ProduceBytes& produce) {
  Fd fd(OpenWithoutWaiting(path, O_WRONLY));
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  WriteProduced(fd.get(), produce, path);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
}

// Gives the new file the owner, group and mode of the one it replaces; false
// when this user may not give it that owner or group.
bool TakeOwnerAndMode(int fd, const struct stat& old, const std::string& path) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) ThrowErrno(IOStep::Status, path);
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    const uid_t uid = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t gid = now.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (::fchown(fd, uid, gid) != 0) {
      if (errno == EPERM) return false;
      ThrowErrno(IOStep::Write, path);
    }
  }
  // After the owner: a change of owner clears the set-user-ID bit.
  if (::fchmod(fd, old.st_mode & 07777) != 0) ThrowErrno(IOStep::Write, path);
  return true;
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

[[noreturn]] void ThrowReplaced(const std::string& path) { throw IOError(iocode::ReplacedMeanwhile, path); }

// Whether the file at path is still the one read (status st, when it exists).
void CheckStillTheFileRead(const std::string& path, const struct stat* st, const FileRead& read) {
  if (st == nullptr ? read.Identity.has_value() : !read.Identity || IdentityOf(*st) != *read.Identity)
    ThrowReplaced(path);
}

// Puts temp in the place of path, publishing only over the file read when
// read is given: the rename then swaps the two, and a file that was not the
// one read, renamed in at the last moment, is swapped back.
// temp is cleared when it names a file that must stay.
void Publish(std::string& temp, const std::string& path, const FileRead* read) {
  if (read == nullptr) {
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(IOStep::Rename, path);
    return;
  }
  struct stat now {};
  const bool exists = ::stat(path.c_str(), &now) == 0;
  if (!exists && errno != ENOENT) ThrowErrno(IOStep::Status, path);
  CheckStillTheFileRead(path, exists ? &now : nullptr, *read);
  const unsigned how = exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), how) != 0) {
    if (errno == EEXIST || (exists && errno == ENOENT)) ThrowReplaced(path);
    // A file system that swaps nothing: the check above is all there is.
    if (errno != EINVAL && errno != ENOSYS) ThrowErrno(IOStep::Rename, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(IOStep::Rename, path);
    return;
  }
  if (!exists) return;
  // temp now names the file displaced: its change time moved with the swap.
  struct stat displaced {};
  if (::lstat(temp.c_str(), &displaced) == 0 && IdentityOf(displaced).SameFileAs(*read->Identity)) {
    ::unlink(temp.c_str());
    return;
  }
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0 &&
      ::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string kept = temp;
    temp.clear();
    throw AppError(path + " was replaced by another program while it was being saved, and the file it put there " +
                   "could not be put back: it is " + kept);
  }
  ThrowReplaced(path);
}

// Writes a new file beside the target and renames it over the target; old is
// the target's status when it exists, newMode the mode of a new file, read
// the file the write may replace (none: whatever is there). False, with
// nothing changed, when the new file could not be made to look like the old one.
bool ReplaceByRename(const std::string& path, const ProduceBytes& produce, const struct stat* old, mode_t newMode,
                     const FileRead* read) {
  RemoveStaleTemporaries(path);
  std::string temp;
  // A new file gets the mode the user's umask gives any new file.
  Fd fd(OpenTemporaryBeside(path, temp, old != nullptr ? 0600 : newMode));
  if (fd.get() < 0) {
    if (old != nullptr) return false;
    ThrowErrno(IOStep::Open, path);
  }
  Fd lock(LockTemporary(temp));
  try {
    if (old != nullptr && (!TakeOwnerAndMode(fd.get(), *old, path) || !TakeAttributes(path, fd.get(), temp))) {
      ::unlink(temp.c_str());
      return false;
    }
    WriteProduced(fd.get(), produce, path);
    if (::fsync(fd.get()) != 0) ThrowErrno(IOStep::Sync, path);
    if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
    Publish(temp, path, read);
    if (KeepPublishedFilesLocked::Keep(lock.get())) lock.release();
  } catch (...) {
    if (!temp.empty()) ::unlink(temp.c_str());
    throw;
  }
  try {
    SyncFolder(path);
  } catch (const IOError&) {
    throw IOError(iocode::NotYetOnDisk, path);  // the new file is in place: reads see it
  }
  return true;
}

void Write(const std::string& path, const ProduceBytes& produce, NewFileAccess access, const FileRead* read) {
  if (path.empty()) throw IOError(iocode::FileNotFound, path);
  const std::string target = WrittenPath(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) ThrowErrno(IOStep::Status, path);
    if (read != nullptr) CheckStillTheFileRead(target, nullptr, *read);
    ReplaceByRename(target, produce, nullptr, access == NewFileAccess::OwnerOnly ? 0600 : 0666, read);
    return;
  }
  if (S_ISDIR(st.st_mode)) throw IOError(iocode::NotRegularFile, path, "Is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return WriteDirectly(target, produce);
  // Refused as the shell refuses "echo x > file": a rename would not ask.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ThrowErrno(IOStep::Open, target);
  // Before anything is written: the file read is known gone already.
  if (read != nullptr) CheckStillTheFileRead(target, &st, *read);
  if (st.st_nlink == 1 && ReplaceByRename(target, produce, &st, 0600, read)) return;
  RewriteInPlace(target, produce, st, read != nullptr ? &*read->Identity : nullptr);
}

}  // namespace

KeepPublishedFilesLocked::KeepPublishedFilesLocked() : outer_(keeper) { keeper = this; }

KeepPublishedFilesLocked::~KeepPublishedFilesLocked() {
  keeper = outer_;
  for (const int fd : held_) ::close(fd);
}

bool KeepPublishedFilesLocked::Keep(int fd) {
  if (keeper == nullptr || fd < 0) return false;
  keeper->held_.push_back(fd);
  return true;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
  WriteFileAtomically(
      path, [bytes](ByteSink& sink) { sink.append(bytes); }, access);
}

void WriteFileAtomically(const std::string& path, const ProduceBytes& produce, NewFileAccess access) {
  Write(path, produce, access, nullptr);
}

void WriteOverFileRead(const std::string& path, const ProduceBytes& produce, const FileRead& read) {
  Write(path, produce, NewFileAccess::AsUmaskAllows, &read);
}

}  // namespace tessivo
