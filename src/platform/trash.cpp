#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"

namespace tessivo {
namespace {

struct TrashPlace {
  std::string Folder;  // holds files/ and info/
  std::string Topdir;  // the info's Path is relative to it; empty for the home trash
};

dev_t DeviceOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) ThrowErrno(path);
  return st.st_dev;
}

// The device of path or, while it does not exist yet, of its nearest parent.
dev_t DeviceOfNearest(std::string path) {
  struct stat st {};
  while (::stat(path.c_str(), &st) != 0) {
    if (path == "/" || path.empty()) ThrowErrno(path);
    path = FolderOf(path);
  }
  return st.st_dev;
}

// The folder at the top of the file system folder is on.
std::string TopOf(std::string folder) {
  const dev_t device = DeviceOf(folder);
  while (folder != "/" && DeviceOf(FolderOf(folder)) == device) folder = FolderOf(folder);
  return folder;
}

// EEXIST also comes back for a plain file, a symlink or another user's folder, so TopdirTrash
// follows each call with OwnFolder.
bool MakePrivateFolder(const std::string& folder) { return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST; }

// A folder this user owns, not a symlink.
bool OwnFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

std::optional<TrashPlace> TopdirTrash(const std::string& topdir) {
  // Empty for the root, so that the names below begin with one slash, not two.
  const std::string base = topdir == "/" ? "" : topdir;
  const std::string uid = std::to_string(::getuid());
  struct stat st {};
  const std::string shared = base + "/.Trash";
  // lstat keeps a symlink named .Trash from counting as the shared folder. If the user's own
  // folder inside it cannot be had, the code falls through to .Trash-UID.
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    const std::string own = shared + "/" + uid;
    if (MakePrivateFolder(own) && OwnFolder(own)) return TrashPlace{own, topdir};
  }
  const std::string own = base + "/.Trash-" + uid;
  if (MakePrivateFolder(own) && OwnFolder(own)) return TrashPlace{own, topdir};
  return std::nullopt;
}

// A path as the Path key holds it: each byte outside the plain ones as %XX.
std::string Escaped(const std::string& path) {
  std::string out;
  for (const char c : path) {
    // The cast keeps bytes from 0x80 up positive; a negative char would reach %02X as a number
    // with far more than two digits.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        std::string_view("-._~/").find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      char hex[4];
      // A space becomes %20, and the two bytes C3 A9 become %C3%A9. With the closing NUL each
      // fills hex exactly.
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    }
  }
  return out;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The n-th name tried for name in the trash: name, then NAME.2.EXT, NAME.3.EXT, ...
std::string Numbered(const std::string& name, int n) {
  if (n == 1) return name;
  const std::size_t dot = name.rfind('.');
  // A leading dot does not start an extension: .profile becomes .profile.2, while a.tar.gz becomes
  // a.tar.2.gz.
  if (dot == std::string::npos || dot == 0) return name + "." + std::to_string(n);
  return name.substr(0, dot) + "." + std::to_string(n) + name.substr(dot);
}

}  // namespace

std::string MoveToTrash(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) ThrowErrno(path);
  const std::string absolute = PathInCanonicalFolder(path);
  if (absolute.empty()) ThrowErrno(path);
  const std::string folder = FolderOf(absolute);
  const std::string name = FileNameOf(path);

  const std::string homeTrash = UserDataHome() + "/Trash";
  std::optional<TrashPlace> place;
  if (DeviceOfNearest(homeTrash) == st.st_dev) {
    MakeUserFolder(homeTrash);
    place = TrashPlace{homeTrash, ""};
  } else {
    place = TopdirTrash(TopOf(folder));
    if (!place)
      throw AppError("The file system of " + absolute + " has no trash this user may use, so " + name +
                     " was left where it is");
  }
  MakeUserFolder(place->Folder + "/files");
  MakeUserFolder(place->Folder + "/info");
  const std::string shown =
      place->Topdir.empty() ? absolute : absolute.substr(place->Topdir == "/" ? 1 : place->Topdir.size() + 1);

  for (int n = 1;; ++n) {
    const std::string trashed = Numbered(name, n);
    const std::string info = place->Folder + "/info/" + trashed + ".trashinfo";
    const std::string target = place->Folder + "/files/" + trashed;
    // The info file is made first, exclusively: it claims the name.
    const int claim = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (claim < 0) {
      if (errno == EEXIST) continue;
      ThrowErrno(info);
    }
    ::close(claim);
    struct stat taken {};
    if (::lstat(target.c_str(), &taken) == 0) {
      ::unlink(info.c_str());
      continue;
    }
    try {
      WriteFileAtomically(info, "[Trash Info]\nPath=" + Escaped(shown) + "\nDeletionDate=" + Now() + "\n");
      if (::rename(path.c_str(), target.c_str()) != 0) ThrowErrno(path);
    } catch (...) {
      ::unlink(info.c_str());
      throw;
    }
    return target;
  }
}

}  // namespace tessivo
