#pragma once
// Every file the program reads or writes goes through here, so that the
// error codes, the Ctrl-Z rule and the never-half-written rule live in one place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

struct ReadResult {
  std::string data;
  int errorCode = 0;  // non-zero when reading stopped early; data holds what came before
};

// Reads a whole file. A failed open throws IOError; a failed read returns
// what was read before it together with the code; a failed close throws.
ReadResult ReadFileBytes(const std::string& path);

// Reads a whole file and throws IOError on any failure.
std::string ReadWholeFile(const std::string& path);

// Reads a file the way the text-file reader sees it: the bytes before its
// first byte 26 (nothing after it is read). Returns nullopt when the file
// cannot be opened: an empty path, a missing or unreadable file, a folder.
// Opening never waits, so a FIFO without a writer reads as empty. Throws
// IOError when a read fails, and AppError when the data runs past maxBytes
// (a device that never ends cannot make a caller read for ever).
std::optional<std::string> TryReadTextFile(const std::string& path, std::size_t maxBytes);

// A whole file in memory without copying it, for a quick look at a large file
// (a command-line run that reads one sig of thousands): mapped read-only when
// it is a regular file, read otherwise. Every writer here replaces a file by
// renaming a new one over it, so mapped bytes never change while they are read.
// Throws IOError as ReadWholeFile does.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();
  std::string_view bytes() const { return mapped_ != nullptr ? std::string_view(mapped_, size_) : read_; }

 private:
  const char* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;  // the bytes of a file that cannot be mapped
};

// The text-file rule: the data ends at the first byte 26 (Ctrl-Z).
std::string_view DataBeforeCtrlZ(std::string_view bytes);

// Replaces the file at path with bytes so that a reader sees the old content
// or the new, never a part: a temporary file in the same folder, every write
// checked, fsync, rename over the target, fsync of the folder. A symlink is
// followed and its target replaced; the target's permission bits are kept.
// A target that is not a regular file (a FIFO, a device) is written directly,
// opened without blocking. Throws IOError; on failure the old file is untouched
// and no temporary file is left behind.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The file WriteFileAtomically replaces for path: its chain of symlinks followed.
std::string WrittenPath(const std::string& path);

}  // namespace tessivo
