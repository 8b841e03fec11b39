#pragma once
// Taking a path apart (the folder that holds a file and the file's own name)
// and making it canonical: the one place each is done.

#include <optional>
#include <string>

namespace tessivo {

// The folder part of path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The last part of path, the name within its folder.
std::string FileNameOf(const std::string& path);

// path with its last part replaced by name: a file beside it, named as path names its folder.
std::string SiblingPath(const std::string& path, const std::string& name);

// The absolute path of an existing file, every symlink, "." and ".." resolved;
// none when it does not exist or cannot be resolved.
std::optional<std::string> CanonicalPath(const std::string& path);

// The same for a file that may not exist yet: its nearest existing folder is
// resolved, the rest kept as written. Empty when it cannot be worked out.
std::string CanonicalPathOfAnyFile(const std::string& path);

// The absolute path with the folder resolved and the last part kept: a
// symlink stays the link. Empty, errno set, when the folder cannot be resolved.
std::string PathInCanonicalFolder(const std::string& path);

}  // namespace tessivo
