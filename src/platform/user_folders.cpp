/*
 * Works out the user's folders from the environment, with defaults under the home folder, and
 * makes folders on demand. The config, cache, state and data paths are only composed as strings,
 * while UserRuntimeFolder also checks owner and mode on disk and makes its fallback through
 * MakeUserFolder.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/byte_hash.h"
#include "platform/file_paths.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else its
// default under the home folder.
std::string XdgHome(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') return xdg;
  return HomeFolder() + "/" + underHome;
}

std::string XdgFolder(const char* variable, const char* underHome) { return XdgHome(variable, underHome) + "/tessivo"; }

}  // namespace

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }
std::string UserStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

std::string UserDataHome() { return XdgHome("XDG_DATA_HOME", ".local/share"); }

std::string UserRuntimeFolder() {
  if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given != nullptr && given[0] == '/') {
    struct stat st {};
    // 022 is the write bits of group and others: a folder of mode 0755 passes, one of 0775 falls
    // through to the fallback below.
    if (::stat(given, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0)
      return given;
  }
  const std::string own = UserCacheFolder() + "/run";
  try {
    MakeUserFolder(own);
  } catch (const IOError&) {
    return {};
  }
  // Not followed: a link would hand the sockets to whoever owns its target.
  struct stat st {};
  if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  // MakeUserFolder accepts a folder that already exists and leaves its mode alone, so an older one
  // of mode 0755 is narrowed here before use.
  if ((st.st_mode & 077) != 0 && ::chmod(own.c_str(), 0700) != 0) return {};
  return own;
}

void MakeUserFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  const std::string parent = FolderOf(folder);
  // Only a missing parent is cured by going up; the two parent tests end the recursion where no
  // higher folder is left to make.
  if (errno != ENOENT || parent == folder || parent == ".") ThrowErrno(IOStep::MakeFolder, folder);
  MakeUserFolder(parent);
  // EEXIST is accepted again, since another process may have made the folder since the first try.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno(IOStep::MakeFolder, folder);
}

std::string KeyedName(const std::string& path, const char* extension) {
  const std::string absolute = CanonicalPath(path).value_or(path);
  char name[32];
  // Sixteen zero-padded hex digits, the dot and the closing NUL leave room for an extension of 14
  // characters; a longer one is cut.
  std::snprintf(name, sizeof name, "%016llx.%s", static_cast<unsigned long long>(HashOfBytes(absolute)), extension);
  return name;
}

}  // namespace tessivo
