#pragma once
// The e-mail info file must never be the active sig file: the writer would
// copy the info from the file it is replacing. Nor may any file the program
// writes by way of a setting be the SigsDB file or the settings file.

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

// Throws AppError when target names the SigsDB file or the INI file at
// iniPath: writing a sig or an export there would replace every sig or every
// setting. role says what the target is ("The active sig file").
void RefuseProgramFileAsTarget(const std::string& target, const std::string& role, const Settings& settings,
                               const std::string& iniPath);

// Throws AppError when EmailInfFile names the SigsDB file: its bytes, NULs
// and all, would be handed on as the e-mail info block.
void RefuseSigsDBAsEmailInfo(const Settings& settings);

// Throws AppError when the SigsDB file names the INI file at iniPath: every
// save of the sigs would replace every setting.
void RefuseSettingsFileAsSigsDB(const std::string& sigsDBFile, const std::string& iniPath);

}  // namespace tessivo
