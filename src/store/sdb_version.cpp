#include "store/sdb_version.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// FNV-1a over eight bytes at a time: cheap, and more than enough to tell two
// states of one file apart.
std::uint64_t HashBytes(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash = 14695981039346656037ull;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 29;  // lets the high bytes of a word reach the low bits of the next step
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
  return hash ^ bytes.size();
}

}  // namespace

SdbVersion ReadSdbVersion(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    ThrowErrno(path);
  }
  SdbVersion version{true, st.st_dev, st.st_ino, st.st_size,
                     std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, 0};
  if (S_ISREG(st.st_mode)) version.hash = HashBytes(MappedFile(path).bytes());
  return version;
}

}  // namespace tessivo
