#pragma once
// The program's error kinds. An IOError carries the numbered code that the
// user sees (the default error box shows its text), and, apart from it, what
// the system said: the errno value and the step that failed. An AppError
// carries a ready text. Both end the running command and are shown in the
// default error box by the handler guard.

#include <stdexcept>
#include <string>

namespace tessivo {

// Codes with a text of their own in the default error box.
namespace iocode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int WriteFault = 29;  // the device failed a write (EIO)
inline constexpr int ReadFault = 30;   // the device failed a read (EIO)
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
// The name came to hold another file, or its file other bytes, after the
// writer read it: nothing was written over them.
inline constexpr int ReplacedMeanwhile = 155;
}  // namespace iocode

// The file operation that failed.
enum class IOStep { Unknown, Open, Status, Read, Write, Sync, Close, Rename, Remove, Lock, MakeFolder, FollowLink };

// Maps an errno value of a failed step to the code the program reports.
// Every errno without a code of its own passes through as the code.
int IOCodeFromErrno(int err, IOStep step = IOStep::Unknown);

// "File not found", "Disk full", ... or "I/O error N".
std::string IOErrorText(int code);

class IOError : public std::runtime_error {
 public:
  // A failure the program itself found (no system call failed).
  explicit IOError(int code, std::string path = {});
  // With a text of its own in place of the code's.
  IOError(int code, std::string path, const std::string& text);
  // A system call that failed at step with errno err.
  IOError(IOStep step, int err, std::string path);

  int code() const { return code_; }  // the numbered code the user sees
  const std::string& path() const { return path_; }
  int systemError() const { return systemError_; }  // errno; 0 when no system call failed
  IOStep step() const { return step_; }

 private:
  int code_;
  std::string path_;
  int systemError_ = 0;
  IOStep step_ = IOStep::Unknown;
};

// Throws an IOError for the current errno and the step that failed.
[[noreturn]] void ThrowErrno(IOStep step, const std::string& path);
[[noreturn]] void ThrowErrno(const std::string& path);

class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessivo
