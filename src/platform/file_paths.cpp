/*
 * Splits paths with std::filesystem.
 */
#include "platform/file_paths.h"

#include <filesystem>

namespace tessivo {

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as a.txt has an empty parent, which no open call would accept.
  return folder.empty() ? "." : folder.string();
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace tessivo
