#pragma once
// Every file the program reads or writes goes through here, so that the
// error codes, the Ctrl-Z rule and the never-half-written rule live in one place.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/large_memory.h"

namespace tessivo {

struct ReadResult {
  std::string data;
  int errorCode = 0;  // non-zero when reading stopped early; data holds what came before
};

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// What a reader accepts. The program's own files (collection, settings, e-mail
// info) are regular files; an input handed over by the user may also be a
// pipe (standard input, a shell's process substitution) or a terminal.
enum class ReadableKinds { RegularFile, RegularFileOrStream };

// Reads a file chunk by chunk, opened without waiting for a writer (a FIFO
// is then read once its writer has come, as a shell's cat reads it), until
// onChunk returns false or the file ends. Throws IOError for a failed open,
// a file of a kind not accepted (NotRegularFile) and a failed read or close.
void ReadInChunks(const std::string& path, ReadableKinds kinds, const std::function<bool(std::string_view)>& onChunk);

// Reads a whole regular file of at most maxBytes (FileTooLarge beyond), also
// when that file is a FIFO or a device. A failed open, a file that is not
// a regular one or one too large throws IOError; a failed read returns what
// was read before it together with the code; a failed close throws. Memory
// running out is the IOError OutOfMemory, never an abort.
ReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes = kNoSizeLimit);

// Bytes in memory that is not cleared before the file is read into it: reading
// a large collection then touches each byte once, on huge pages where it can.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&& other) noexcept { *this = std::move(other); }
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }
  std::string_view view() const { return {data(), size_}; }
  // Makes room for at least capacity bytes, keeping the size() bytes held.
  void Reserve(std::size_t capacity);
  char* end() { return data() + size_; }
  std::size_t spare() const { return capacity_ - size_; }
  void Grow(std::size_t added) { size_ += added; }
  std::size_t size() const { return size_; }

 private:
  char* data() const { return reinterpret_cast<char*>(bytes_.get()); }
  LargeMemory bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct BufferReadResult {
  ByteBuffer data;
  int errorCode = 0;  // non-zero when reading stopped early; data holds what came before
};

// Reads a whole regular file into a buffer, with the failures of ReadFileBytes.
BufferReadResult ReadFileIntoBuffer(const std::string& path, std::size_t maxBytes = kNoSizeLimit);

// Reads a whole regular file of at most maxBytes and throws IOError on any failure.
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes = kNoSizeLimit);

// Reads standard input whole, up to maxBytes (FileTooLarge beyond, also for
// a device that never ends).
std::string ReadStandardInput(std::size_t maxBytes);

// Reads a file the way the text-file reader sees it: the bytes before its
// first byte 26 (nothing after it is read). Returns nullopt when the file
// cannot be opened: an empty path, a missing or unreadable file, a folder.
// Throws IOError when the file is not a regular one (a FIFO, a device: the
// program never waits on them), when a read fails, and FileTooLarge when the
// data runs past maxBytes.
std::optional<std::string> TryReadTextFile(const std::string& path, std::size_t maxBytes);

// The text-file rule: the data ends at the first byte 26 (Ctrl-Z).
std::string_view DataBeforeCtrlZ(std::string_view bytes);

// Replaces the file at path with bytes so that a reader sees the old content
// or the new, never a part: a temporary file in the same folder, every write
// checked, fsync, rename over the target, fsync of the folder (a failure of
// any step is reported). A symlink is followed and its target replaced, except
// a link that the system itself would not follow (one planted by another user
// in a sticky world-writable folder such as /tmp). A file the user may not
// write is refused, as the shell refuses it. The target keeps its owner,
// group, mode, ACLs, extended attributes and hard links: where a renamed copy
// could not keep them (a file of another owner, a hard link, a folder that
// takes no new file), the file is rewritten in place instead, after its whole
// new content has been synced to a journal beside it, from which
// FinishInterruptedRewrite completes a rewrite that a crash cut short.
// Temporary files left by a save of the same target that was killed are
// removed. A target that is not a regular file (a FIFO, a device) is written
// directly, opened without blocking. Throws IOError; on failure the old file
// is untouched and no temporary file is left behind, except the IOError
// NotYetOnDisk: the new content is in place (every reader sees it) but could
// not be synced to disk.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Completes a rewrite in place of path (symlinks already followed) that a
// killed writer left part way, when its journal is whole and no writer is at
// work on it; nothing when there is none. Throws IOError when the file cannot
// be written.
void FinishInterruptedRewrite(const std::string& path);

// The file WriteFileAtomically replaces for path: its chain of symlinks followed.
std::string WrittenPath(const std::string& path);

// Takes the bytes of a streamed write and hands them to the file in large
// checked writes, so a writer never builds the whole file in memory first.
// Without a file (fd -1) it only counts them.
class ByteSink {
 public:
  ByteSink(int fd, const std::string& path);
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  void append(std::string_view bytes);
  void push_back(char c) { append(std::string_view(&c, 1)); }
  // Writes whatever is still held; throws IOError as a failed write does.
  void Drain();
  std::uint64_t written() const { return written_; }

 private:
  int fd_;
  const std::string& path_;
  std::unique_ptr<char[]> held_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

// Writes the bytes of a file into the sink it is given, the same bytes each
// time it is called.
using ProduceBytes = std::function<void(ByteSink&)>;

// The same replace, with the bytes produced while they are written: every
// guarantee above holds, also when produce throws (the old file stays). A
// file rewritten in place has produce called twice, to reserve its size first.
void WriteFileAtomically(const std::string& path, const ProduceBytes& produce);

}  // namespace tessivo
