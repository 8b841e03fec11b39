/*
 * Runs the reads and writes through one loop, TransferFully, which adds up short transfers and
 * repeats interrupted ones; ReadOnce repeats only an interrupted call. Each lambda gets the count
 * done so far and shifts pointer, length and offset by it. The writers turn a short total into an
 * IOError, while the readers return it as the end of the file.
 */
#include "platform/fd_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io_error.h"

namespace tessivo {
namespace {

// Repeats a transfer until size bytes are done, the transfer moves none, or it fails.
template <typename Transfer>
ssize_t TransferFully(std::size_t size, Transfer&& transfer) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = transfer(done);
    // Must come before the failure test, as an interrupted call also returns -1; done is
    // unchanged, so the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    // Bytes moved before a failure are not reported: 4096 read and then an error gives -1.
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

ssize_t ReadOnce(int fd, void* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

ssize_t ReadFully(int fd, void* into, std::size_t size) {
  char* const bytes = static_cast<char*>(into);
  return TransferFully(size, [&](std::size_t done) { return ::read(fd, bytes + done, size - done); });
}

ssize_t ReadFullyAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  char* const bytes = static_cast<char*>(into);
  return TransferFully(size, [&](std::size_t done) {
    return ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
  });
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  const ssize_t n = TransferFully(
      bytes.size(), [&](std::size_t done) { return ::write(fd, bytes.data() + done, bytes.size() - done); });
  if (n < 0) ThrowErrno(IOStep::Write, path);
  // The loop ends short without an error only when a write took 0 bytes.
  if (static_cast<std::size_t>(n) < bytes.size()) throw IOError(iocode::DiskFull, path);
}

void WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset, const std::string& path) {
  const ssize_t n = TransferFully(bytes.size(), [&](std::size_t done) {
    return ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
  });
  if (n < 0) ThrowErrno(IOStep::Write, path);
  if (static_cast<std::size_t>(n) < bytes.size()) throw IOError(iocode::DiskFull, path);
}

}  // namespace tessivo
