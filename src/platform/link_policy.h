#pragma once
// Which symlinks the program follows: every one, as the system does, except a
// link that the system itself would not follow for this user (one planted by
// another user in a sticky world-writable folder such as /tmp).

#include <string>

namespace tessivo {

// The file a read or write of path reaches: its chain of symlinks followed,
// also when the last link dangles (the file it names is then created).
// Throws IOError (step follow link) for a planted link, a loop or a failed
// readlink.
std::string WrittenPath(const std::string& path);

}  // namespace tessivo
