#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/io_error.h"

namespace tessivo {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/tmp";
}

std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tessivo";
  return HomeFolder() + "/" + underHome + "/tessivo";
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }
std::string UserStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

std::string UserDataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  return HomeFolder() + "/.local/share";
}

void MakeUserFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  if (errno != ENOENT || folder.rfind('/') == 0 || folder.rfind('/') == std::string::npos) ThrowErrno(folder);
  MakeUserFolder(folder.substr(0, folder.rfind('/')));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno(folder);
}

std::string KeyedName(const std::string& path, const char* extension) {
  char resolved[PATH_MAX];
  const std::string absolute = ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.%s", static_cast<unsigned long long>(Fnv1a(absolute)), extension);
  return name;
}

}  // namespace tessivo
