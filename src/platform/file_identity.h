#pragma once
// What tells one version of a file from another without reading it.

#include <sys/stat.h>

#include <cstdint>

namespace tessivo {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtimeSeconds = 0;
  std::int64_t mtimeNanoseconds = 0;
  // The change time, which no program can set back: a rewrite that keeps the
  // size and sets the modification time back still changes it.
  std::int64_t ctimeSeconds = 0;
  std::int64_t ctimeNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;

  // The same file (device and inode), whatever has happened to its bytes.
  bool SameFileAs(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The identity a stat of the file gives.
FileIdentity IdentityOf(const struct stat& st);

}  // namespace tessivo
