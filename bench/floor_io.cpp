/*
 * Makes raw POSIX calls with little else around them: one read or write where the content fits in
 * a single buffer, a loop of pieces for the copy. Each function holds its descriptors in Fd, which
 * closes them on every way out, and turns a failed step into an exception through Fail. The
 * writers return only after fsync, so the wait for the disk is part of what a caller times.
 */
#include "floor_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/large_memory.h"

namespace tessivo::bench {
namespace {

// Reads errno when called, so no other system call may come between the failed one and this.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Owns one descriptor. Copies are barred because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { ::close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::size_t ReadAndSplit(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) Fail("open", path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Fail("fstat", path);
  const auto size = static_cast<std::size_t>(st.st_size);
  // The memory a load reads into: not cleared first, on huge pages where it
  // can be, so the floor differs from a load only in the work done.
  const LargeMemory buffer = AllocateLarge(size);
  char* const bytes = reinterpret_cast<char*>(buffer.get());
  const ssize_t n = ::read(fd.get(), bytes, size);
  // A short count throws instead of reading on, so a result stands for exactly one read.
  if (n != st.st_size) Fail("read (one call)", path);

  std::size_t records = 0;
  const char* at = bytes;
  const char* const end = at + size;
  while (at < end) {
    const void* nul = std::memchr(at, 0, static_cast<std::size_t>(end - at));
    ++records;
    // Bytes after the last NUL are a record too: "a\0b" counts 2 here, while "a\0b\0" also counts
    // 2 because at then reaches end. An empty record, as in "a\0\0", is counted.
    if (nul == nullptr) break;
    at = static_cast<const char*>(nul) + 1;
  }
  return records;
}

void WriteAndSync(const std::string& path, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) Fail("open", path);
  const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
  if (n < 0 || static_cast<std::size_t>(n) != bytes.size()) Fail("write (one call)", path);
  if (::fsync(fd.get()) != 0) Fail("fsync", path);
}

void ReplaceAndSync(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".new";
  {
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("open", temp);
    const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size()) Fail("write (one call)", temp);
    if (::fsync(fd.get()) != 0) Fail("fsync", temp);
  }
  // The new bytes are synced before the name moves; otherwise a crash could leave path naming
  // incomplete content.
  if (::rename(temp.c_str(), path.c_str()) != 0) Fail("rename", path);
  // The rename is a change to the folder, so the folder needs its own fsync. "/a/b.sdb" gives
  // "/a"; "/b.sdb" gives an empty string, opened as "/".
  const std::string folder = path.substr(0, path.rfind('/'));
  Fd dir(::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) Fail("fsync", folder);
}

void CopyAndSync(const std::string& from, const std::string& to) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) Fail("open", from);
  ::unlink(to.c_str());
  // O_EXCL makes the open fail if the name still exists, so the copy goes into a new file.
  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (out.get() < 0) Fail("open", to);
  const auto piece = std::make_unique_for_overwrite<char[]>(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in.get(), piece.get(), 1 << 20);
    if (n < 0) Fail("read", from);
    if (n == 0) break;
    if (::write(out.get(), piece.get(), static_cast<std::size_t>(n)) != n) Fail("write", to);
  }
  if (::fsync(out.get()) != 0) Fail("fsync", to);
}

}  // namespace tessivo::bench
