#include "platform/link_policy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/file_paths.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// The system does not follow a symlink in a sticky world-writable folder
// (/tmp) for anyone but its owner, unless the folder's owner made it; links
// resolved here by hand must meet the same rule, or another user could plant
// one there and make a save overwrite a file of the user's own.
void RefusePlantedLink(const std::string& link, const struct stat& linkStat) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) ThrowErrno(IOStep::FollowLink, link);
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && linkStat.st_uid != ::geteuid() && linkStat.st_uid != folder.st_uid)
    throw IOError(iocode::AccessDenied, link, "File access denied: a link another user made in a shared folder");
}

}  // namespace

std::string WrittenPath(const std::string& given) {
  std::string path = given;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    RefusePlantedLink(path, st);
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) ThrowErrno(IOStep::FollowLink, path);
    target.resize(static_cast<size_t>(n));
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
  throw IOError(IOStep::FollowLink, ELOOP, path);
}

}  // namespace tessivo
