#pragma once
// The record offsets of a collection, kept in the user's cache folder
// ($XDG_CACHE_HOME/tessivo/, never beside the collection), so that a run that
// needs one sig or the count reads a few bytes instead of the whole file.
//
// The file: "TSVIDX02", then the identity of the SigsDB file it was made from
// (device, inode, size, modification and change times in seconds and
// nanoseconds), the clock when that file was opened for the scan, the record
// count and the end of the records, each a 64-bit number, and the seal of all
// that; then per record its 64-bit offset and the seal of the offset, its
// number and the header's seal (sigsdb_index_seal.h). Numbers are in the
// machine's own byte order; an index made elsewhere fails the identity check.
//
// An index is believed for what it cannot be checked against cheaply (where
// the records end, that no record lies in between) only because its seals
// show this user's program wrote it from a scan of this very file. A file
// changed within a tick of the file system's clock before that scan may have
// changed again without its change time moving: such a scan makes no index
// (StampsSettled).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/sigsdb_index_seal.h"
#include "store/sigsdb_reader.h"

namespace tessivo {

// Where the index of the collection at sigsDBPath lives, in the user's cache folder.
std::string SigsDBIndexPath(const std::string& sigsDBPath);

class SigsDBIndex {
 public:
  // The index at indexPath when it was made for the file of this identity,
  // its header's seal holds and its length agrees with its count; none
  // otherwise (missing, stale, foreign, cut, not sealed by this user).
  static std::optional<SigsDBIndex> Open(const std::string& indexPath, const FileIdentity& identity);

  SigsDBIndex(SigsDBIndex&& other) noexcept;
  SigsDBIndex& operator=(SigsDBIndex&& other) noexcept;
  SigsDBIndex(const SigsDBIndex&) = delete;
  ~SigsDBIndex();

  std::int64_t Count() const { return count_; }
  std::uint64_t DataEnd() const { return dataEnd_; }
  // The offset of record n (from 1, at most Count()); none when it cannot be
  // read or its seal does not hold.
  std::optional<std::uint64_t> OffsetOf(std::int64_t n) const;

 private:
  SigsDBIndex(int fd, const UserHashKey& key) : fd_(fd), key_(key) {}
  int fd_;
  UserHashKey key_;
  std::uint64_t headerSeal_ = 0;
  std::int64_t count_ = 0;
  std::uint64_t dataEnd_ = 0;
};

// What a scan of the collection found, as an index keeps it.
struct SigsDBScanFacts {
  FileIdentity Identity;
  std::int64_t OpenedAt = 0;  // SigsDBReader::OpenedAt of the scanning reader
  std::span<const std::uint64_t> Offsets;
  std::uint64_t DataEnd = 0;
};

// The bytes of an index, sealed with key.
std::string SigsDBIndexBytes(const UserHashKey& key, const SigsDBScanFacts& facts);

// Writes the index atomically, making its folder and its key first; writes
// nothing when the scan is not trustworthy. A cache that cannot be written
// only costs speed: every failure is swallowed.
void WriteSigsDBIndex(const std::string& indexPath, const SigsDBScanFacts& facts) noexcept;

}  // namespace tessivo
