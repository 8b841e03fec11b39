#pragma once
// Reading a named file, or standard input, whole or chunk by chunk. Each
// reader opens its file by the rule of platform/file_open.h.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_buffer.h"
#include "platform/file_identity.h"
#include "platform/file_open.h"

namespace tessivo {

struct ReadResult {
  std::string Data;
  int ErrorCode = 0;    // the program's code when reading stopped early; data holds what came before
  int SystemError = 0;  // and the errno of the failed read
};

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a file chunk by chunk, opened without waiting for a writer (a FIFO
// is then read once its writer has come, as a shell's cat reads it), until
// onChunk returns false or the file ends. Throws IOError for a failed open,
// a file of a kind not accepted (NotRegularFile) and a failed read or close.
void ReadInChunks(const std::string& path, ReadableKinds kinds, const std::function<bool(std::string_view)>& onChunk);

// Reads a whole regular file of at most maxBytes (FileTooLarge beyond). A
// failed open, a file that is not a regular one (a FIFO, a device) or one too
// large throws IOError; a failed read returns what was read before it
// together with the code; a failed close throws. Memory running out is the
// IOError OutOfMemory, never an abort.
ReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes = kNoSizeLimit);

struct BufferReadResult {
  ByteBuffer Data;
  FileIdentity Identity;  // of the file read, taken as it was opened
  int ErrorCode = 0;      // the program's code when reading stopped early; data holds what came before
  int SystemError = 0;    // and the errno of the failed read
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

}  // namespace tessivo
