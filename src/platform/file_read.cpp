/*
 * Reads files and standard input, either handing chunks to a callback or gathering the bytes under
 * a size limit. Named files are opened through OpenToRead, whose status result then steers the
 * wait, the size check or the answer for a folder. ReadWholeFile builds on ReadFileBytes, which
 * copies out of ReadFileIntoBuffer; those two return a failed read with the bytes before it, and
 * ReadWholeFile turns it into an exception. Descriptors are closed with a check on the normal
 * path.
 */
#include "platform/file_read.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/end_of_data.h"
#include "platform/fd_io.h"
#include "platform/io_error.h"

namespace tessivo {

void ReadInChunks(const std::string& path, ReadableKinds kinds, const std::function<bool(std::string_view)>& onChunk) {
  struct stat st {};
  Fd fd = OpenToRead(path, kinds, st);
  // A FIFO opened before its writer reads as ended; wait for the writer, as a shell's cat does.
  if (S_ISFIFO(st.st_mode)) {
    pollfd waiting{fd.get(), POLLIN, 0};
    // No time limit: this blocks until the FIFO has data or its writer has hung up, and a signal
    // only restarts the wait.
    while (::poll(&waiting, 1, -1) < 0) {
      if (errno != EINTR) ThrowErrno(IOStep::Read, path);
    }
  }
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ReadOnce(fd.get(), chunk.data(), chunk.size());
    if (n < 0) ThrowErrno(IOStep::Read, path);
    // The end is tested first, so onChunk never gets an empty chunk. Its view is valid only during
    // the call, as the next read overwrites the buffer.
    if (n == 0 || !onChunk({chunk.data(), static_cast<size_t>(n)})) break;
  }
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
}

ReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  BufferReadResult read = ReadFileIntoBuffer(path, maxBytes);
  try {
    // The copy into the string needs memory of its own while the buffer is still held, so it can
    // fail even after the read succeeded.
    return {std::string(read.Data.view()), read.ErrorCode, read.SystemError};
  } catch (const std::bad_alloc&) {
    throw IOError(iocode::OutOfMemory, path);
  }
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  ReadResult r = ReadFileBytes(path, maxBytes);
  if (r.ErrorCode != 0) throw IOError(IOStep::Read, r.SystemError, path);
  return std::move(r.Data);
}

std::string ReadStandardInput(std::size_t maxBytes) {
  const std::string name = "standard input";
  // The full limit is allocated before reading, however short the input is.
  std::string data(maxBytes + 1, '\0');  // one byte more tells a longer input
  const ssize_t used = ReadFully(STDIN_FILENO, data.data(), data.size());
  if (used < 0) ThrowErrno(IOStep::Read, name);
  if (static_cast<std::size_t>(used) > maxBytes) throw IOError(iocode::FileTooLarge, name);
  data.resize(static_cast<std::size_t>(used));
  return data;
}

std::optional<std::string> TryReadTextFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  struct stat st {};
  Fd fd;
  try {
    fd = OpenToRead(path, ReadableKinds::RegularFile, st);
  } catch (const IOError& e) {
    // A folder fails with NotRegularFile, not at the open step, so it is recognised by st, which
    // OpenToRead has filled before throwing.
    if (e.step() == IOStep::Open || e.step() == IOStep::Status || S_ISDIR(st.st_mode)) return std::nullopt;
    throw;
  }
  std::string data;
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t n = ReadOnce(fd.get(), chunk, sizeof chunk);
    if (n < 0) ThrowErrno(IOStep::Read, path);
    if (n == 0) break;
    const std::string_view got = DataBeforeCtrlZ({chunk, static_cast<size_t>(n)});
    data.append(got);
    if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);
    // A shortened view means byte 26 was found: with it at index 40 of 100 bytes read, 40 are
    // appended and reading stops. The limit above counts only those 40.
    if (got.size() < static_cast<size_t>(n)) break;
  }
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
  return data;
}

BufferReadResult ReadFileIntoBuffer(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  Fd fd = OpenToRead(path, ReadableKinds::RegularFile, st);
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw IOError(iocode::FileTooLarge, path);
  BufferReadResult result;
  result.Identity = IdentityOf(st);
  ByteBuffer& data = result.Data;
  try {
    data.Reserve(std::max<size_t>(64 * 1024, static_cast<size_t>(st.st_size) + 1));  // +1 sees the end in one pass
    for (;;) {
      // A read into no space would return 0 and pass for the end of the file, so room is made
      // first.
      if (data.spare() == 0) {
        if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);  // it grew while being read
        data.Reserve(data.size() * 2);
      }
      const ssize_t n = ReadOnce(fd.get(), data.end(), data.spare());
      if (n < 0) {
        // Kept before anything else can change errno. The bytes read so far stay in the result,
        // but the size and close checks below still apply and may throw.
        result.SystemError = errno;
        result.ErrorCode = IOCodeFromErrno(errno, IOStep::Read);
        break;
      }
      if (n == 0) break;
      data.Grow(static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    throw IOError(iocode::OutOfMemory, path);
  }
  // Catches growth that fitted the first buffer: with a limit of 100, a file of 50 bytes that
  // grows to 200 never fills the 64 KiB, so the check in the loop does not run.
  if (data.size() > maxBytes) throw IOError(iocode::FileTooLarge, path);
  if (fd.closeChecked() != 0) ThrowErrno(IOStep::Close, path);
  return result;
}

}  // namespace tessivo
