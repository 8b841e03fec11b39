#include "store/sdb_version.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// FNV-1a: cheap, and more than enough to tell two states of one file apart.
std::uint64_t HashBytes(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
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
