#pragma once
// The record offsets of a collection, kept in the user's cache folder
// ($XDG_CACHE_HOME/tessivo/, never beside the collection), so that a run that
// needs one sig or the count reads a few bytes instead of the whole file.
//
// The file: "TSVIDX01", then the identity of the SDB file it was made from
// (device, inode, size, modification time in seconds and nanoseconds), the
// record count and the end of the records, each a 64-bit number, then one
// 64-bit offset per record. Numbers are in the machine's own byte order; an
// index made elsewhere fails the identity check. An index is only a hint: a
// caller checks the record an offset points to against the SDB file itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/sdb_reader.h"

namespace tessivo {

// Where the index of the collection at sdbPath lives; empty when the user has no cache folder.
std::string SdbIndexPath(const std::string& sdbPath);

class SdbIndex {
 public:
  // The index at indexPath when it was made for the file of this identity and
  // its length agrees with its count; none otherwise (missing, stale, foreign, cut).
  static std::optional<SdbIndex> Open(const std::string& indexPath, const SdbIdentity& identity);

  SdbIndex(SdbIndex&& other) noexcept;
  SdbIndex& operator=(SdbIndex&& other) noexcept;
  SdbIndex(const SdbIndex&) = delete;
  ~SdbIndex();

  std::int64_t Count() const { return count_; }
  std::uint64_t DataEnd() const { return dataEnd_; }
  // The offset of record n (from 1, at most Count()); none when it cannot be read.
  std::optional<std::uint64_t> OffsetOf(std::int64_t n) const;

 private:
  SdbIndex(int fd, std::int64_t count, std::uint64_t dataEnd) : fd_(fd), count_(count), dataEnd_(dataEnd) {}
  int fd_;
  std::int64_t count_;
  std::uint64_t dataEnd_;
};

// The bytes of an index.
std::string SdbIndexBytes(const SdbIdentity& identity, const std::vector<std::uint64_t>& offsets,
                          std::uint64_t dataEnd);

// Writes the index atomically, making its folder first. A cache that cannot be
// written only costs speed: every failure is swallowed.
void WriteSdbIndex(const std::string& indexPath, const SdbIdentity& identity, const std::vector<std::uint64_t>& offsets,
                   std::uint64_t dataEnd) noexcept;

}  // namespace tessivo
