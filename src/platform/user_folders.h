#pragma once
// The user's own folders as the XDG base directory rules name them, each with
// "tessivo" appended: $XDG_CONFIG_HOME, $XDG_CACHE_HOME and $XDG_STATE_HOME
// when set to an absolute path, else ~/.config, ~/.cache and ~/.local/state,
// the home folder taken from $HOME or else from the user database.

#include <string>

namespace tessivo {

std::string UserConfigFolder();
std::string UserCacheFolder();
std::string UserStateFolder();
// $XDG_DATA_HOME or ~/.local/share itself, which the desktop shares (its trash lives there).
std::string UserDataHome();

// A folder for the program's sockets that no one else may write: $XDG_RUNTIME_DIR
// itself (nothing appended) when it names, by an absolute path, a folder of
// the user's own that others may not write; else "run" in the user's cache
// folder, made private (0700) and checked, so that one window per settings
// file still holds where no runtime folder is given (su, sudo, some remote
// logins). Empty when neither is a folder of the user's own.
std::string UserRuntimeFolder();

// Makes folder and any missing parent, each private to the user (0700).
// Throws IOError when it cannot be made.
void MakeUserFolder(const std::string& folder);

// A name for a file that is kept for the file at path: a hash of its
// absolute path, so that two spellings of one path share it.
std::string KeyedName(const std::string& path, const char* extension);

}  // namespace tessivo
