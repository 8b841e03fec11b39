#pragma once
// Which state of a SigsDB file a list was loaded from or saved as, told without
// reading the file where its stamps can prove it: its identity (device,
// inode, size, modification and change times) and, where they cannot, a hash
// of its bytes. A save replaces the file by rename (a new inode); any other
// change moves the change time, which no program can set back, except within
// one tick of the file system's clock: a version whose stamps were that
// fresh when taken carries the hash of its bytes, and is compared by it
// (git's racy-clean rule, StampsSettled).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_hash.h"
#include "platform/file_io.h"
#include "store/sigsdb_reader.h"

namespace tessivo {

struct SigsDBVersion {
  bool Exists = false;
  FileIdentity Identity;
  std::int64_t TakenAt = 0;  // StampClockNow just before the stamps were taken
  std::uint64_t Hash = 0;    // of the file's bytes (HashSigsDBBytes); 0 when not taken

  bool StampsProveIt() const { return StampsSettled(Identity, TakenAt); }

  // The same state of the file: both missing, or the same identity and, where
  // both carry a hash, the same hash. Without a hash on either side the
  // stamps decide only when both were settled when taken; a fresh version
  // without its hash is never the same as any.
  friend bool operator==(const SigsDBVersion& a, const SigsDBVersion& b) {
    if (a.Exists != b.Exists) return false;
    if (!a.Exists) return true;
    if (a.Identity != b.Identity) return false;
    if (a.Hash != 0 && b.Hash != 0) return a.Hash == b.Hash;
    return a.StampsProveIt() && b.StampsProveIt();
  }
};

// The version of the file at path now; a missing file is a version of its
// own. The file is read (and hashed) only when its stamps are too fresh to
// prove anything. Taken before the file is loaded, it can only be older than
// the list, never newer, so a change between the two makes the next check
// reload instead of going unseen. Throws IOError when the file exists but
// cannot be read.
SigsDBVersion ReadSigsDBVersion(const std::string& path);

// The same, to compare with known (now == known): the file is also read when
// its stamps are known's and known was taken while they were fresh. When the
// two are the same, keep the returned version instead of known: its stamps
// may have settled meanwhile, and the next check then reads nothing.
SigsDBVersion ReadSigsDBVersion(const std::string& path, const SigsDBVersion& known);

// The version of the file at path now without its hash: for a load, which
// hashes the bytes it read instead of reading the file twice.
SigsDBVersion StatSigsDBVersion(const std::string& path);

// The version of a file just written with bytes of this hash by a save that
// began at startedAt (StampClockNow): stamps that changed after the save
// began are never settled, so a change by another writer right after the
// save is told by the hash.
SigsDBVersion WrittenSigsDBVersion(const std::string& path, std::int64_t startedAt, std::uint64_t hash);

// Hashes bytes fed piece by piece; the pieces' sizes do not change the result.
class SigsDBHasher {
 public:
  void Feed(std::string_view bytes);
  // The hash of every byte fed: never 0, so 0 can mean "not taken".
  std::uint64_t Done() const;

 private:
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);
  void MixBlock(const char* block);
  std::uint64_t lanes_[kLanes] = {kFnvOffset, 1, 2, 3};
  std::uint64_t blocks_ = 0;
  char pending_[kBlock] = {};
  std::size_t held_ = 0;
};

// Hands bytes to a writer's sink and hashes them on the way, a piece at a
// time so that each piece is still in the cache when the system copies it: a
// save learns the version it wrote without reading the file back. Pieces as
// large as the sink's buffer go to the file without passing through it.
class SigsDBHashingSink {
 public:
  explicit SigsDBHashingSink(ByteSink& sink) : sink_(sink) {}
  void append(std::string_view bytes);
  void push_back(char c) { append(std::string_view(&c, 1)); }
  std::uint64_t Done() const { return hash_.Done(); }
  const SigsDBHasher& Hasher() const { return hash_; }

 private:
  ByteSink& sink_;
  SigsDBHasher hash_;
};

// The hash ReadSigsDBVersion gives a file that holds these bytes.
std::uint64_t HashSigsDBBytes(std::string_view bytes);

}  // namespace tessivo
