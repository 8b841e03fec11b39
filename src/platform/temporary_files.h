#pragma once
// The temporary files a save makes beside its target: named after the
// target (a short name hashed from it where that would not fit in a
// name), locked while the save works on them, and removed once a killed
// save has left them behind.

#include <sys/types.h>

#include <string>

namespace tessivo {

// Creates a new, uniquely named file beside path (in its folder), named
// after it. -1 when the folder takes no new file from this user; throws
// IOError for any other failure.
int OpenTemporaryBeside(const std::string& path, std::string& temp, mode_t mode);

// Locks a temporary for as long as the save works on it, so that no other
// save takes it for a stale one; a descriptor of its own, so that the
// written one can be closed, and its close checked, before the rename.
int LockTemporary(const std::string& temp);

// Removes what a killed save of the same target left behind: files named as
// OpenTemporaryBeside names them, owned by the user, not locked by a save
// still at work. Another program's files never match the name.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace tessivo
