#include "store/sdb_version.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// FNV-1a over eight bytes at a time: cheap, and more than enough to tell two
// states of one file apart. Fed chunk by chunk, so the file is never held whole.
class ByteHash {
 public:
  void Feed(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t take = std::min(bytes.size(), sizeof word_ - held_);
      std::memcpy(word_ + held_, bytes.data(), take);
      held_ += take;
      bytes.remove_prefix(take);
      if (held_ == sizeof word_) Mix();
    }
  }
  std::uint64_t Done() {
    for (std::size_t at = 0; at < held_; ++at) hash_ = (hash_ ^ static_cast<unsigned char>(word_[at])) * kPrime;
    return hash_ ^ (size_ + held_);
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  void Mix() {
    std::uint64_t word = 0;
    std::memcpy(&word, word_, sizeof word);
    hash_ = (hash_ ^ word) * kPrime;
    hash_ ^= hash_ >> 29;  // lets the high bytes of a word reach the low bits of the next step
    size_ += sizeof word_;
    held_ = 0;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
  std::uint64_t size_ = 0;
  char word_[8] = {};
  std::size_t held_ = 0;
};

}  // namespace

SdbVersion ReadSdbVersion(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    ThrowErrno(path);
  }
  SdbVersion version{
      true, st.st_dev, st.st_ino, st.st_size, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, 0};
  if (S_ISREG(st.st_mode)) {
    ByteHash hash;
    ReadInChunks(path, ReadableKinds::RegularFile, [&](std::string_view chunk) {
      hash.Feed(chunk);
      return true;
    });
    version.hash = hash.Done();
  }
  return version;
}

}  // namespace tessivo
