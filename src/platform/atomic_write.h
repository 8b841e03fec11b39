#pragma once
// The one checked way the program writes a file: every file it writes (the
// collection, the settings, the active sig file, the e-mail info file, the
// cache's index and key, the random round) is replaced here.

#include <string>
#include <string_view>

#include "platform/byte_sink.h"
#include "platform/link_policy.h"
#include "platform/rewrite_in_place.h"

namespace tessivo {

// Who may read a file that the write creates: what the user's umask allows,
// as any new file, or the user alone (the program's state and cache files,
// private whatever their folder allows).
enum class NewFileAccess { AsUmaskAllows, OwnerOnly };

// Replaces the file at path with bytes so that a reader sees the old content
// or the new, never a part: a temporary file in the same folder, every write
// checked, fsync, rename over the target, fsync of the folder (a failure of
// any step is reported). A file rewritten in place is whole only to readers
// that take its range lock, as every reader of this program does; another
// program may read it half rewritten. A symlink is followed and its target replaced, by
// the rule of platform/link_policy.h. A file the user may not write is
// refused, as the shell refuses it. The target keeps its owner, group, mode,
// ACLs, extended attributes and hard links: where a renamed copy could not
// keep them (a file of another owner, a hard link, a folder that takes no
// new file), the file is rewritten in place instead (platform/rewrite_in_place.h).
// Temporary files left by a save of the same target that was killed are
// removed. A target that is not a regular file (a FIFO, a device) is written
// directly, opened without blocking. Throws IOError; on failure the old file
// is untouched and no temporary file is left behind (a rewrite in place
// whose journal is whole is completed instead, by the next use), except the IOError
// NotYetOnDisk: the new content is in place (every reader sees it) but could
// not be synced to disk.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         NewFileAccess access = NewFileAccess::AsUmaskAllows);

// The same replace, with the bytes produced while they are written: every
// guarantee above holds, also when produce throws (the old file stays). A
// file rewritten in place has produce called twice, to reserve its size first.
void WriteFileAtomically(const std::string& path, const ProduceBytes& produce,
                         NewFileAccess access = NewFileAccess::AsUmaskAllows);

}  // namespace tessivo
