#pragma once
// The one checked way the program writes a file: every file it writes (the
// collection, the settings, the active sig file, the e-mail info file, the
// cache's index and key, the random round) is replaced here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_sink.h"
#include "platform/file_identity.h"
#include "platform/link_policy.h"
#include "platform/rewrite_in_place.h"

namespace tessivo {

// Who may read a file that the write creates: what the user's umask allows,
// as any new file, or the user alone (the program's state and cache files,
// private whatever their folder allows).
enum class NewFileAccess { AsUmaskAllows, OwnerOnly };

// Replaces the file at path with bytes: a temporary file in the same folder,
// every write checked, fsync, rename over the target, fsync of the folder, so
// a reader sees the old content or the new, never a part. A symlink is
// followed (platform/link_policy.h); a file the user may not write is refused,
// as the shell refuses it. Where a renamed copy could not keep the target's
// owner, group, mode, ACLs, extended attributes or hard links, the file is
// rewritten in place (platform/rewrite_in_place.h), whole to every reader that
// takes its range lock. Temporary files a killed save of the target left are
// removed; a FIFO or a device is written directly, opened without blocking.
// Throws IOError: the old file stays and no temporary file is left (a rewrite
// in place whose journal is whole is completed by the next use), but for
// NotYetOnDisk: the new content is in place, its sync to disk failed.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         NewFileAccess access = NewFileAccess::AsUmaskAllows);

// The same replace, with the bytes produced while they are written: every
// guarantee above holds, also when produce throws (the old file stays). A
// file rewritten in place has produce called twice, to reserve its size first.
void WriteFileAtomically(const std::string& path, const ProduceBytes& produce,
                         NewFileAccess access = NewFileAccess::AsUmaskAllows);

// The file a writer read, the only one its write may replace.
struct FileRead {
  std::optional<FileIdentity> Identity;  // none: there was no file, and none may have come since
};

// The same replace, published only over the file read: where the name has
// come to hold another file since (a sync program renamed its version in),
// or its file other bytes (an editor wrote it in place), nothing is written
// over it and the IOError ReplacedMeanwhile is thrown, the new file left as
// it is. The check is made just before the rename, and the rename swaps the
// two files where the file system can, so that one renamed in at that very
// moment is put back rather than lost.
void WriteOverFileRead(const std::string& path, const ProduceBytes& produce, const FileRead& read);

// While one lives, every file that this thread's writes put in place by
// rename keeps the lock (flock) it was written under, until the keeper ends.
// A writer that holds a file's lock keeps one for its whole change, so that
// the next writer, who finds the new file at the name and locks that, waits
// until the change is over rather than only until its rename.
class KeepPublishedFilesLocked {
 public:
  KeepPublishedFilesLocked();
  ~KeepPublishedFilesLocked();
  KeepPublishedFilesLocked(const KeepPublishedFilesLocked&) = delete;
  KeepPublishedFilesLocked& operator=(const KeepPublishedFilesLocked&) = delete;

  // Keeps fd (a descriptor holding the lock of a file just put in place) open; the keeper of this thread, if any.
  static bool Keep(int fd);

 private:
  std::vector<int> held_;
  KeepPublishedFilesLocked* outer_;
};

}  // namespace tessivo
