/*
 * Opens a file first and asks its kind afterwards, from the descriptor itself, so the status
 * checked belongs to the very file that will be read.
 */
#include "platform/file_open.h"

#include <fcntl.h>

#include "platform/io_error.h"
#include "platform/link_policy.h"
#include "platform/rewrite_in_place.h"

namespace tessivo {

int OpenWithoutWaiting(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fd;
  int now = ::fcntl(fd, F_GETFL);
  if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  return fd;
}

Fd OpenToRead(const std::string& path, ReadableKinds kinds, struct stat& st) {
  WrittenPath(path);
  Fd fd(OpenWithoutWaiting(path, O_RDONLY));
  if (fd.get() < 0) ThrowErrno(IOStep::Open, path);
  if (::fstat(fd.get(), &st) != 0) ThrowErrno(IOStep::Status, path);
  const bool stream = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode);
  // st is already filled when this throws, and TryReadTextFile relies on that to tell a folder
  // from a FIFO or a device.
  if (!S_ISREG(st.st_mode) && !(kinds == ReadableKinds::RegularFileOrStream && stream))
    throw IOError(iocode::NotRegularFile, path);
  if (S_ISREG(st.st_mode)) HoldForReading(fd.get(), path, st);
  return fd;
}

}  // namespace tessivo
