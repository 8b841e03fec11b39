#include "store/sdb_version.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// FNV-1a steps over eight bytes at a time, in four lanes that do not wait
// for each other: cheap, and more than enough to tell two states of one file
// apart. Fed chunk by chunk, so the file is never held whole; the chunks'
// sizes do not change the result.
class ByteHash {
 public:
  void Feed(std::string_view bytes) {
    if (held_ > 0) {
      const std::size_t take = std::min(bytes.size(), kBlock - held_);
      std::memcpy(pending_ + held_, bytes.data(), take);
      held_ += take;
      bytes.remove_prefix(take);
      if (held_ < kBlock) return;
      MixBlock(pending_);
      held_ = 0;
    }
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) MixBlock(bytes.data());
    std::memcpy(pending_, bytes.data(), bytes.size());
    held_ = bytes.size();
  }
  std::uint64_t Done() const {
    std::uint64_t hash = lanes_[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) hash = Step(hash, lanes_[lane]);
    for (std::size_t at = 0; at < held_; ++at) hash = Step(hash, static_cast<unsigned char>(pending_[at]));
    return hash ^ (blocks_ * kBlock + held_);
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);
  static std::uint64_t Step(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kPrime;
    return hash ^ (hash >> 29);  // lets the high bytes of a word reach the low bits of the next step
  }
  void MixBlock(const char* block) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, block + lane * sizeof word, sizeof word);
      lanes_[lane] = Step(lanes_[lane], word);
    }
    ++blocks_;
  }
  std::uint64_t lanes_[kLanes] = {14695981039346656037ull, 1, 2, 3};
  std::uint64_t blocks_ = 0;
  char pending_[kBlock] = {};
  std::size_t held_ = 0;
};

// False when nothing is at path.
bool StatOrNothing(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowErrno(path);
}

SdbVersion VersionWithoutHash(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, 0};
}

}  // namespace

SdbVersion StatSdbVersion(const std::string& path) {
  struct stat st {};
  return StatOrNothing(path, st) ? VersionWithoutHash(st) : SdbVersion{};
}

std::uint64_t HashSdbBytes(std::string_view bytes) {
  ByteHash hash;
  hash.Feed(bytes);
  return hash.Done();
}

SdbVersion ReadSdbVersion(const std::string& path) {
  struct stat st {};
  if (!StatOrNothing(path, st)) return {};
  SdbVersion version = VersionWithoutHash(st);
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
