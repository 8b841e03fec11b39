#pragma once
// The e-mail info file must never be the active sig file: the writer would
// copy the info from the file it is replacing.

#include <string>

#include "settings/settings.h"

namespace tessivo {

// True when the two paths name one file: the same text (two empty paths
// included), two spellings of one path (relative against absolute, "." and
// "..", a symlinked folder), or two names of one existing file (a symlink,
// a hard link: the same device and inode).
bool NameSameFile(const std::string& a, const std::string& b);

// The same-file test of the choice commands: UseEmInf and UseActive are both
// exactly "+" and EmailInfFile and ActiveFile name the same file.
bool SameFileTest(const Settings& settings);

}  // namespace tessivo
