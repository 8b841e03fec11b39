#pragma once
// Rewriting a file in place, for a file that a renamed copy would change
// (another owner, hard links, ACLs a copy cannot take, a folder that takes
// no new file). The whole new content is first synced to a journal beside
// the file, from which a rewrite that a crash cut short is completed.

#include <sys/stat.h>

#include <string>

#include "platform/byte_sink.h"

namespace tessivo {

// Rewrites path (symlinks already followed, st its status) with the bytes
// produce gives; produce may be called twice, to reserve the size first.
// Throws IOError.
void RewriteInPlace(const std::string& path, const ProduceBytes& produce, const struct stat& st);

// Completes a rewrite in place of path (symlinks already followed) that a
// killed writer left part way, when its journal is whole and no writer is at
// work on it; nothing when there is none. Throws IOError when the file cannot
// be written.
void FinishInterruptedRewrite(const std::string& path);

}  // namespace tessivo
