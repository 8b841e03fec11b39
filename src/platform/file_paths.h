#pragma once
// Taking a path apart: the folder that holds a file and the file's own name.

#include <string>

namespace tessivo {

// The folder part of path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The last part of path, the name within its folder.
std::string FileNameOf(const std::string& path);

}  // namespace tessivo
