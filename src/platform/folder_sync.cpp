/*
 * Opens the folder part of the path read-only and calls fsync on that descriptor; errors name the
 * path passed in, not the folder.
 */
#include "platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/file_paths.h"
#include "platform/io_error.h"

namespace tessivo {

void SyncFolder(const std::string& path) {
  Fd dirFd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) {
    if (errno == EACCES) return;
    ThrowErrno(IOStep::Sync, path);
  }
  if (::fsync(dirFd.get()) != 0) ThrowErrno(IOStep::Sync, path);
}

}  // namespace tessivo
