#pragma once
// The one checked way the program adds to the end of a file that only it
// writes (a machine's change log): records go on after the whole ones, a torn
// tail left by a killed writer is cut first, and every append is synced
// before it counts.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivo {

// Appends bytes to the regular file at path after its first keepBytes bytes,
// cutting whatever follows them (a torn tail); creates the file (and its
// folder) when missing. The file must be the user's own and is never reached
// through a symlink. Synced, with its folder when it was created. Throws
// IOError naming path; on failure the bytes before keepBytes are untouched.
void AppendToOwnFile(const std::string& path, std::uint64_t keepBytes, std::string_view bytes);

}  // namespace tessivo
