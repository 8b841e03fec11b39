#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <random>

#include "platform/io_error.h"

namespace tessivo {
namespace {

// Closes a descriptor on scope exit unless it was released.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, so a failed close is not lost.
  int closeChecked() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0) throw IOError(iocode::DiskFull, path);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string DirName(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows a chain of symlinks to the path that is finally written, also when
// the last link dangles (the file it names is then created).
std::string ResolveLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) ThrowErrno(path);
    target.resize(static_cast<size_t>(n));
    path = target.starts_with('/') ? target : DirName(path) + "/" + target;
  }
  throw IOError(IOCodeFromErrno(ELOOP), path);
}

void WriteDirectly(const std::string& path, std::string_view bytes) {
  // Without O_NONBLOCK, opening a FIFO with no reader would hang the program.
  Fd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) ThrowErrno(path);
  // Once open, let writes wait for a slow reader instead of failing with EAGAIN.
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  WriteAll(fd.get(), bytes, path);
  if (fd.closeChecked() != 0) ThrowErrno(path);
}

// Creates a new, uniquely named file in the target's folder.
int OpenTemporaryBeside(const std::string& path, std::string& temp) {
  static std::minstd_rand names(static_cast<unsigned>(std::random_device{}()) ^ static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(names());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) ThrowErrno(path);
  }
  ThrowErrno(path);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void ReplaceRegularFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string dir = DirName(path);
  std::string temp;
  Fd fd(OpenTemporaryBeside(path, temp));
  try {
    if (::fchmod(fd.get(), mode) != 0) ThrowErrno(path);
    WriteAll(fd.get(), bytes, path);
    if (::fsync(fd.get()) != 0) ThrowErrno(path);
    if (fd.closeChecked() != 0) ThrowErrno(path);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The rename is only durable once the folder itself is on disk.
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
}

}  // namespace

ReadResult ReadFileBytes(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) ThrowErrno(path);
  ReadResult result;
  struct stat st {};
  size_t capacity = 64 * 1024;
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    capacity = static_cast<size_t>(st.st_size) + 1;  // +1 sees the end in one pass
  std::string& data = result.data;
  size_t used = 0;
  for (;;) {
    if (data.size() - used == 0) data.resize(std::max(capacity, data.size() * 2));
    ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.errorCode = IOCodeFromErrno(errno);
      break;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  data.resize(used);
  if (fd.closeChecked() != 0) ThrowErrno(path);
  return result;
}

std::string ReadWholeFile(const std::string& path) {
  ReadResult r = ReadFileBytes(path);
  if (r.errorCode != 0) throw IOError(r.errorCode, path);
  return std::move(r.data);
}

MappedFile::MappedFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) ThrowErrno(path);
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
    size_ = static_cast<size_t>(st.st_size);
    if (size_ == 0) return;
    void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (map != MAP_FAILED) {
      mapped_ = static_cast<const char*>(map);
      return;
    }
  }
  read_ = ReadWholeFile(path);
}

MappedFile::~MappedFile() {
  if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), size_);
}

std::optional<std::string> TryReadTextFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  // Opened; from here on a slow writer is waited for like any read.
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  std::string data;
  char chunk[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(path);
    }
    if (n == 0) break;
    const std::string_view got = DataBeforeCtrlZ({chunk, static_cast<size_t>(n)});
    data.append(got);
    if (data.size() > maxBytes) throw AppError("File too large: " + path);
    if (got.size() < static_cast<size_t>(n)) break;
  }
  if (fd.closeChecked() != 0) ThrowErrno(path);
  return data;
}

std::string_view DataBeforeCtrlZ(std::string_view bytes) {
  const void* eof = std::memchr(bytes.data(), 26, bytes.size());
  if (eof == nullptr) return bytes;
  return bytes.substr(0, static_cast<size_t>(static_cast<const char*>(eof) - bytes.data()));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw IOError(iocode::FileNotFound, path);
  const std::string target = ResolveLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return WriteDirectly(target, bytes);
    return ReplaceRegularFile(target, bytes, st.st_mode & 07777);
  }
  if (errno != ENOENT) ThrowErrno(path);
  ReplaceRegularFile(target, bytes, NewFileMode());
}

}  // namespace tessivo

namespace tessivo {

std::string WrittenPath(const std::string& path) { return ResolveLinks(path); }

}  // namespace tessivo
