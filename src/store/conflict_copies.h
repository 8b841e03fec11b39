#pragma once
// The copies a sync engine leaves beside a file that two machines changed
// while apart: it keeps one version under the file's own name and writes the
// other beside it under a name of its own making. For a collection NAME.EXT:
//   NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
//   NAME (conflicted copy YYYY-MM-DD HHMMSS).EXT       (also with a user's name before the date)
//   NAME (HOST's conflicted copy YYYY-MM-DD).EXT       (also numbered: ... YYYY-MM-DD (2)).EXT)

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// Whether candidate names a conflict copy of the file named collection (both
// plain names, no folder).
bool IsConflictCopyName(std::string_view collection, std::string_view candidate);

// The names among listing that are conflict copies of collection, sorted.
std::vector<std::string> ConflictCopyNames(std::string_view collection, const std::vector<std::string>& listing);

// The conflict copies of the file at sigsDBPath: the regular files (not
// symlinks) of its folder whose names are those of conflict copies, as paths
// in that folder, sorted. None when the folder cannot be read.
std::vector<std::string> FindConflictCopies(const std::string& sigsDBPath);

}  // namespace tessivo
