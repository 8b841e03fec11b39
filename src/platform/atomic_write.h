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

}  // namespace tessivo
