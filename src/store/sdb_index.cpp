/*
 * Maps record numbers to file offsets through a small cache file. SdbIndexPath picks its name from
 * the collection's path, WriteSdbIndex stores what SdbIndexBytes lays out, and SdbIndex::Open
 * accepts it only for the same file identity. An open index holds the descriptor, and OffsetOf
 * reads one offset at a time from it, so the table is never loaded whole.
 */
#include "store/sdb_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/file_io.h"

namespace tessivo {
namespace {

constexpr char kMagic[8] = {'T', 'S', 'V', 'I', 'D', 'X', '0', '1'};
constexpr std::size_t kFields = 7;  // identity (5), count, end of the records
// 8 + 7 * 8 = 64 bytes; the offsets start right after.
constexpr std::size_t kHeaderBytes = sizeof kMagic + kFields * sizeof(std::uint64_t);

// Reads at a given offset without moving the file position. Short reads go on where they stopped,
// a signal causes a retry, and the end of the file before size bytes is a failure.
bool ReadExactly(int fd, void* into, std::size_t size, std::uint64_t offset) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, static_cast<char*>(into) + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The cast keeps bytes from 128 up from being sign-extended where char is signed, which would
  // change the hash and so the file name.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// Resolves symlinks, so that different names of one collection share an index. A path that cannot
// be resolved is used as given.
std::string AbsolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// A relative path in either variable is ignored, since it would depend on the working folder.
std::string CacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Creates missing parents first, but only when mkdir reports ENOENT. An existing folder is fine,
// so that failure is not reported.
void MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno == ENOENT) {
    MakeFolder(Folder(path));
    ::mkdir(path.c_str(), 0700);
  }
}

}  // namespace

std::string SdbIndexPath(const std::string& sdbPath) {
  const std::string cache = CacheFolder();
  if (cache.empty()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.idx", static_cast<unsigned long long>(Fnv1a(AbsolutePath(sdbPath))));
  return cache + "/tessivo/" + name;
}

std::optional<SdbIndex> SdbIndex::Open(const std::string& indexPath, const SdbIdentity& identity) {
  if (indexPath.empty()) return std::nullopt;
  // O_NONBLOCK keeps the open from hanging on a FIFO; the S_ISREG check below then turns it away.
  const int fd = ::open(indexPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  SdbIndex index(fd, 0, 0);  // closes fd on every way out
  struct stat st {};
  char magic[sizeof kMagic];
  std::array<std::uint64_t, kFields> fields{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadExactly(fd, magic, sizeof magic, 0) ||
      std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !ReadExactly(fd, fields.data(), sizeof fields, sizeof kMagic))
    return std::nullopt;
  // The order must match the one SdbIndexBytes writes.
  const SdbIdentity made{fields[0], fields[1], fields[2], static_cast<std::int64_t>(fields[3]),
                         static_cast<std::int64_t>(fields[4])};
  const std::uint64_t count = fields[5];
  // Each record takes at least one byte of the collection, so a count above its size cannot be
  // true.
  if (made != identity || count > identity.size || fields[6] > identity.size) return std::nullopt;
  // The length must fit exactly: 3 records need 64 + 3 * 8 = 88 bytes.
  if (static_cast<std::uint64_t>(st.st_size) != kHeaderBytes + count * sizeof(std::uint64_t)) return std::nullopt;
  index.count_ = static_cast<std::int64_t>(count);
  index.dataEnd_ = fields[6];
  return index;
}

// The source is left with -1, so its destructor closes nothing.
SdbIndex::SdbIndex(SdbIndex&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), count_(other.count_), dataEnd_(other.dataEnd_) {}

SdbIndex& SdbIndex::operator=(SdbIndex&& other) noexcept {
  // The swap hands the old descriptor to other, whose destructor closes it.
  std::swap(fd_, other.fd_);
  count_ = other.count_;
  dataEnd_ = other.dataEnd_;
  return *this;
}

SdbIndex::~SdbIndex() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::uint64_t> SdbIndex::OffsetOf(std::int64_t n) const {
  if (n < 1 || n > count_) return std::nullopt;
  std::uint64_t offset = 0;
  // Record 1 is at byte 64 and record 3 at 64 + 2 * 8 = 80.
  if (!ReadExactly(fd_, &offset, sizeof offset, kHeaderBytes + static_cast<std::uint64_t>(n - 1) * sizeof offset))
    return std::nullopt;
  return offset;
}

std::string SdbIndexBytes(const SdbIdentity& identity, const std::vector<std::uint64_t>& offsets,
                          std::uint64_t dataEnd) {
  // The signed times are stored as their unsigned bit patterns, and Open casts them back.
  const std::array<std::uint64_t, kFields> fields{identity.device,
                                                  identity.inode,
                                                  identity.size,
                                                  static_cast<std::uint64_t>(identity.mtimeSeconds),
                                                  static_cast<std::uint64_t>(identity.mtimeNanoseconds),
                                                  offsets.size(),
                                                  dataEnd};
  std::string bytes(kMagic, sizeof kMagic);
  bytes.append(reinterpret_cast<const char*>(fields.data()), sizeof fields);
  bytes.append(reinterpret_cast<const char*>(offsets.data()), offsets.size() * sizeof(std::uint64_t));
  return bytes;
}

void WriteSdbIndex(const std::string& indexPath, const SdbIdentity& identity, const std::vector<std::uint64_t>& offsets,
                   std::uint64_t dataEnd) noexcept {
  if (indexPath.empty()) return;
  // The function is noexcept, so anything thrown, even by a failed allocation, must be caught here
  // or the program would end.
  try {
    MakeFolder(Folder(indexPath));
    WriteFileAtomically(indexPath, SdbIndexBytes(identity, offsets, dataEnd));
  } catch (...) {
    // Without an index the next run scans the collection again; nothing else is lost.
  }
}

}  // namespace tessivo
