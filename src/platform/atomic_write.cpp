#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/file_open.h"
#include "platform/folder_sync.h"
#include "platform/io_error.h"
#include "platform/temporary_files.h"

namespace tessivo {
namespace {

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

// Writes a new file beside the target and renames it over the target; old is
// the target's status when it exists, newMode the mode of a new file. False, with nothing changed, when the
// new file could not be made to look like the old one.
bool ReplaceByRename(const std::string& path, const ProduceBytes& produce, const struct stat* old, mode_t newMode) {
  RemoveStaleTemporaries(path);
  std::string temp;
  // A new file gets the mode the user's umask gives any new file.
  Fd fd(OpenTemporaryBeside(path, temp, old != nullptr ? 0600 : newMode));
  if (fd.get() < 0) {
    if (old != nullptr) return false;
    ThrowErrno(IOStep::Open, path);
  }
  const Fd lock(LockTemporary(temp));
  try {
    if (old != nullptr && (!TakeOwnerAndMode(fd.get(), *old, path) || !TakeAttributes(path, fd.get(), temp))) {
      ::unlink(temp.c_str());
      return false;
    }
    WriteProduced(fd.get(), produce, path);
    if (::fsync(fd.get()) != 0) ThrowErrno(IOStep::Sync, path);
    if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(IOStep::Rename, path);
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

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
  WriteFileAtomically(
      path, [bytes](ByteSink& sink) { sink.append(bytes); }, access);
}

void WriteFileAtomically(const std::string& path, const ProduceBytes& produce, NewFileAccess access) {
  if (path.empty()) throw IOError(iocode::FileNotFound, path);
  const std::string target = WrittenPath(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) ThrowErrno(IOStep::Status, path);
    ReplaceByRename(target, produce, nullptr, access == NewFileAccess::OwnerOnly ? 0600 : 0666);
    return;
  }
  if (S_ISDIR(st.st_mode)) throw IOError(iocode::NotRegularFile, path, "Is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return WriteDirectly(target, produce);
  // Refused as the shell refuses "echo x > file": a rename would not ask.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ThrowErrno(IOStep::Open, target);
  if (st.st_nlink == 1 && ReplaceByRename(target, produce, &st, 0600)) return;
  RewriteInPlace(target, produce, st);
}

}  // namespace tessivo
