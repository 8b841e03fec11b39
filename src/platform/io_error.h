#pragma once
// The program's error kinds. An IOError carries the numeric code the program's
// messages know; an AppError carries a ready text. Both end the running
// command and are shown in the default error box by the handler guard.

#include <stdexcept>
#include <string>

namespace tessivo {

// Codes with a text of their own in the default error box.
namespace iocode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int WriteFault = 29;
inline constexpr int ReadBeyondEnd = 100;
inline constexpr int DiskFull = 101;
inline constexpr int FileNotAssigned = 102;
inline constexpr int FileNotOpen = 103;
inline constexpr int InvalidNumericInput = 106;
// Codes of this program's own, beyond every errno value.
inline constexpr int NotRegularFile = 150;  // a FIFO, a device or a folder where a file is needed
inline constexpr int FileTooLarge = 151;    // more bytes than the file's job allows
inline constexpr int OutOfMemory = 152;
inline constexpr int NotYetOnDisk = 153;  // a change made, but its sync to disk failed
inline constexpr int BadSetting = 154;    // a setting the program cannot use as written
}  // namespace iocode

// Maps an errno value to the code the program reports.
int IOCodeFromErrno(int err);

// "File not found", "Disk full", ... or "I/O error N".
std::string IOErrorText(int code);

class IOError : public std::runtime_error {
 public:
  explicit IOError(int code, std::string path = {});
  // With a text of its own in place of the code's.
  IOError(int code, std::string path, const std::string& text);
  int code() const { return code_; }
  const std::string& path() const { return path_; }

 private:
  int code_;
  std::string path_;
};

// Throws an IOError for the current errno.
[[noreturn]] void ThrowErrno(const std::string& path);

class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessivo
