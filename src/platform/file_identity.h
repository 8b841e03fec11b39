#pragma once
// Telling files, and versions of a file, apart without reading them. Two
// names of one file (a symlink, a hard link, another spelling) have one
// device and inode: the one place that test is written.

#include <sys/stat.h>

#include <cstdint>

namespace tessivo {

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;

  bool operator==(const FileId&) const = default;
};

inline FileId FileIdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

inline bool SameFile(const struct stat& a, const struct stat& b) { return FileIdOf(a) == FileIdOf(b); }

// What tells one version of a file from another.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::int64_t MtimeSeconds = 0;
  std::int64_t MtimeNanoseconds = 0;
  // The change time, which no program can set back: a rewrite that keeps the
  // size and sets the modification time back still changes it.
  std::int64_t CtimeSeconds = 0;
  std::int64_t CtimeNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;

  // The same file, whatever has happened to its bytes.
  bool SameFileAs(const FileIdentity& other) const { return Device == other.Device && Inode == other.Inode; }
};

// The identity a stat of the file gives.
FileIdentity IdentityOf(const struct stat& st);

}  // namespace tessivo
