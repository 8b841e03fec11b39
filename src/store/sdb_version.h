#pragma once
// Which state of an SDB file a list was loaded from: the file's identity and
// version as the system reports them, and a hash of its bytes. A save replaces
// the file by rename (a new inode); an edit in place changes its size or
// modification time; the hash catches a rewrite of the same size within one
// tick of a coarse file-system clock.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivo {

struct SdbVersion {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t hash = 0;

  bool operator==(const SdbVersion&) const = default;
};

// The version of the file at path now; a missing file is a version of its
// own. Taken before the file is loaded, it can only be older than the list,
// never newer, so a change between the two makes the next check reload
// instead of going unseen. Throws IOError when the file exists but cannot be
// read.
SdbVersion ReadSdbVersion(const std::string& path);

// The version of the file at path now without its hash: for a load, which
// hashes the bytes it read instead of reading the file twice.
SdbVersion StatSdbVersion(const std::string& path);

// The hash ReadSdbVersion gives a file that holds these bytes.
std::uint64_t HashSdbBytes(std::string_view bytes);

}  // namespace tessivo
