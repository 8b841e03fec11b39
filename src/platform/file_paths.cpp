/*
 * Splits paths as plain text and resolves them against the disk; a path that cannot be resolved
 * comes back as none or empty.
 */
#include "platform/file_paths.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tessivo {

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Cuts by length, so the folder keeps its spelling: "a//b.txt" with "c" gives "a//c", and a bare
// "b.txt" gives "c".
std::string SiblingPath(const std::string& path, const std::string& name) {
  return path.substr(0, path.size() - FileNameOf(path).size()) + name;
}

std::optional<std::string> CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

std::string CanonicalPathOfAnyFile(const std::string& path) {
  std::error_code error;
  // Made absolute first, since weakly_canonical can leave a path relative when its first part does
  // not exist.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return {};
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? std::string() : resolved.string();
}

std::string PathInCanonicalFolder(const std::string& path) {
  const std::optional<std::string> folder = CanonicalPath(FolderOf(path));
  if (!folder) return {};
  // The root already is a slash, so "/x" stays "/x" and does not become "//x".
  return (*folder == "/" ? "" : *folder) + "/" + FileNameOf(path);
}

}  // namespace tessivo
