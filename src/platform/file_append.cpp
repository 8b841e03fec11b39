/*
 * Writes bytes at an offset the caller gives: open, check the open file, cut the tail, write,
 * fsync, close, then sync the folders whose entries may be new. A failure during the write can
 * leave part of the new bytes, but a call with the same keepBytes cuts them off and writes them
 * afresh.
 */
#include "platform/file_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd_io.h"
#include "platform/file_descriptor.h"
#include "platform/file_paths.h"
#include "platform/folder_sync.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// Whether the folder of path had to be made.
bool MakeFolderFor(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  if (errno != EEXIST) ThrowErrno(IOStep::MakeFolder, folder);
  return false;
}

}  // namespace

void AppendToOwnFile(const std::string& path, std::uint64_t keepBytes, std::string_view bytes) {
  const bool newFolder = MakeFolderFor(path);
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowErrno(IOStep::Status, path);
  if (!S_ISREG(st.st_mode)) throw IOError(iocode::NotRegularFile, path);
  if (st.st_uid != ::geteuid()) throw IOError(iocode::AccessDenied, path);
  // Also true for an empty file that was already there, which costs only one more folder sync.
  const bool created = st.st_size == 0 && keepBytes == 0;
  // Writing past the end would leave a gap of zeros before the new bytes.
  if (static_cast<std::uint64_t>(st.st_size) < keepBytes) throw IOError(iocode::ReadBeyondEnd, path);
  // A file of 120 bytes with keepBytes 100 loses its last 20, and the new bytes start at offset
  // 100.
  if (static_cast<std::uint64_t>(st.st_size) > keepBytes && ::ftruncate(fd.get(), static_cast<off_t>(keepBytes)) != 0)
    ThrowErrno(IOStep::Write, path);
  WriteAllAt(fd.get(), bytes, keepBytes, path);
  if (::fsync(fd.get()) != 0) ThrowErrno(IOStep::Sync, path);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
  if (created) SyncFolder(path);
  if (newFolder) SyncFolder(FolderOf(path));
}

}  // namespace tessivo
