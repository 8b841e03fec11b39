#pragma once
// Telling one file by what it is, not by how it is named: two names (a
// symlink, a hard link, another spelling) of one file have one device and
// inode. The one place this test is written.

#include <sys/stat.h>

namespace tessivo {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity FileIdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

inline bool SameFile(const struct stat& a, const struct stat& b) { return FileIdOf(a) == FileIdOf(b); }

}  // namespace tessivo
