#include "store/sigsdb_version.h"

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
// apart.
std::uint64_t Step(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * kFnvPrime;
  return hash ^ (hash >> 29);  // lets the high bytes of a word reach the low bits of the next step
}

// False when nothing is at path.
bool StatOrNothing(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  ThrowErrno(path);
}

std::uint64_t HashOfFile(const std::string& path) {
  SigsDBHasher hash;
  ReadInChunks(path, ReadableKinds::RegularFile, [&](std::string_view chunk) {
    hash.Feed(chunk);
    return true;
  });
  return hash.Done();
}

// The stamps of the file at path, its status left in st.
SigsDBVersion StampsOf(const std::string& path, struct stat& st) {
  SigsDBVersion version;
  version.TakenAt = StampClockNow();
  if (!StatOrNothing(path, st)) return {};
  version.Exists = true;
  version.Identity = IdentityOf(st);
  return version;
}

// The stamps of the file at path; hashed when fresh, or when hashAnyway says so.
template <typename HashAnyway>
SigsDBVersion ReadVersion(const std::string& path, HashAnyway&& hashAnyway) {
  struct stat st {};
  SigsDBVersion version = StampsOf(path, st);
  if (version.Exists && S_ISREG(st.st_mode) && (!version.StampsProveIt() || hashAnyway(version)))
    version.Hash = HashOfFile(path);
  return version;
}

}  // namespace

void SigsDBHasher::Feed(std::string_view bytes) {
  if (held_ > 0) {
    const std::size_t take = std::min(bytes.size(), kBlock - held_);
    std::memcpy(pending_ + held_, bytes.data(), take);
    held_ += take;
    bytes.remove_prefix(take);
    if (held_ < kBlock) return;
    MixBlock(pending_);
    held_ = 0;
  }
  // Four scalar lanes, each a chain of multiplies: kept in registers (the
  // bytes may alias the members) and out of the vector unit, which has no
  // 64-bit multiply and would spell each one out in a dozen dependent steps.
  std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  std::uint64_t blocks = blocks_;
  for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock), ++blocks) {
    std::uint64_t w[kLanes];
    std::memcpy(w, bytes.data(), sizeof w);
    a = Step(a, w[0]);
    b = Step(b, w[1]);
    c = Step(c, w[2]);
    d = Step(d, w[3]);
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
  blocks_ = blocks;
  std::memcpy(pending_, bytes.data(), bytes.size());
  held_ = bytes.size();
}

std::uint64_t SigsDBHasher::Done() const {
  std::uint64_t hash = lanes_[0];
  for (std::size_t lane = 1; lane < kLanes; ++lane) hash = Step(hash, lanes_[lane]);
  for (std::size_t at = 0; at < held_; ++at) hash = Step(hash, static_cast<unsigned char>(pending_[at]));
  hash ^= blocks_ * kBlock + held_;
  return hash == 0 ? 1 : hash;
}

void SigsDBHasher::MixBlock(const char* block) {
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    std::uint64_t word = 0;
    std::memcpy(&word, block + lane * sizeof word, sizeof word);
    lanes_[lane] = Step(lanes_[lane], word);
  }
  ++blocks_;
}

void SigsDBHashingSink::append(std::string_view bytes) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kPiece);
    hash_.Feed(piece);
    sink_.append(piece);
    bytes.remove_prefix(piece.size());
  }
}

std::uint64_t HashSigsDBBytes(std::string_view bytes) {
  SigsDBHasher hash;
  hash.Feed(bytes);
  return hash.Done();
}

SigsDBVersion StatSigsDBVersion(const std::string& path) {
  struct stat st {};
  return StampsOf(path, st);
}

SigsDBVersion ReadSigsDBVersion(const std::string& path) {
  return ReadVersion(path, [](const SigsDBVersion&) { return false; });
}

SigsDBVersion ReadSigsDBVersion(const std::string& path, const SigsDBVersion& known) {
  return ReadVersion(path, [&known](const SigsDBVersion& now) {
    return known.Exists && now.Identity == known.Identity && !known.StampsProveIt();
  });
}

SigsDBVersion WrittenSigsDBVersion(const std::string& path, std::int64_t startedAt, std::uint64_t hash) {
  SigsDBVersion version = StatSigsDBVersion(path);
  if (!version.Exists) return version;
  version.TakenAt = std::min(version.TakenAt, startedAt);
  version.Hash = hash;
  return version;
}

}  // namespace tessivo
