#pragma once
// The least work the system lets any reader or writer of a SigsDB file do: the
// floors LoadSigs and SaveSigs are measured against.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo::bench {

// One read of the whole file into a fresh buffer of the kind a load uses, then a memchr walk over its
// NULs. Returns the number of records (a last one without NUL included).
std::size_t ReadAndSplit(const std::string& path);

// Truncates path and writes bytes with one write, then fsync and close.
void WriteAndSync(const std::string& path, std::string_view bytes);

// Writes bytes the way an atomic replace must at the least: a new file beside
// path with one write, fsync, rename over path, fsync of the folder.
void ReplaceAndSync(const std::string& path, std::string_view bytes);

// Copies the file at from into a new file at to (removed first) in pieces of
// 1 MiB, then fsync and close: the least a change streamed through the file pays.
void CopyAndSync(const std::string& from, const std::string& to);

}  // namespace tessivo::bench
