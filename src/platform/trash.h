#pragma once
// Moving a file to the desktop's trash, where the user can restore it, as the
// freedesktop.org trash rules say: a file on the file system of the user's
// data folder goes to $XDG_DATA_HOME/Trash (files/ and info/, with a
// NAME.trashinfo telling where it came from and when); a file on another file
// system goes to the trash at the top of that file system ($topdir/.Trash/UID
// when the administrator made $topdir/.Trash a sticky folder, else
// $topdir/.Trash-UID). A name already in the trash gets a number.

#include <string>

namespace tessivo {

// Moves the file at path (a symlink itself, not its target) to the trash and
// returns where it now is. Throws IOError when the file or the trash cannot be
// reached, AppError when its file system has no trash this user may use; the
// file then stays where it was.
std::string MoveToTrash(const std::string& path);

}  // namespace tessivo
