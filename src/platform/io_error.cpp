/*
 * Turns errno values into the program's codes, and codes into the text an IOError carries as its
 * message. ThrowErrno picks up the current errno, and the IOError constructor maps it together
 * with the failed step. The raw errno is kept beside the code, because several errno values share
 * one code.
 */
#include "platform/io_error.h"

#include <cerrno>

namespace tessivo {

int IOCodeFromErrno(int err, IOStep step) {
  switch (err) {
    case ENOENT: return iocode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return iocode::InvalidFilename;
    case EMFILE:
    case ENFILE: return iocode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR: return iocode::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    // A file over the size limit or a used-up quota is also reported as a full disk.
    case EFBIG: return iocode::DiskFull;
    // EIO shares its number with "access denied"; report the fault it is.
    case EIO: return step == IOStep::Read ? iocode::ReadFault : iocode::WriteFault;
    case ENOMEM: return iocode::OutOfMemory;
    // An unlisted value such as EINVAL, 22 on Linux, stays the code and reads "I/O error 22".
    default: return err;
  }
}

std::string IOErrorText(int code) {
  switch (code) {
    case iocode::FileNotFound: return "File not found";
    case iocode::InvalidFilename: return "Invalid filename";
    case iocode::TooManyOpenFiles: return "Too many open files";
    case iocode::AccessDenied: return "File access denied";
    case iocode::ReadBeyondEnd: return "Read beyond end of file";
    case iocode::DiskFull: return "Disk full";
    case iocode::InvalidNumericInput: return "Invalid numeric input";
    case iocode::NotRegularFile: return "Not a regular file";
    case iocode::FileTooLarge: return "File too large";
    case iocode::OutOfMemory: return "Not enough memory";
    case iocode::NotYetOnDisk: return "The change was made but may not be on disk yet";
    case iocode::BadSetting: return "A setting cannot be used";
    case iocode::ReplacedMeanwhile:
      return "The file was changed by another program while it was being saved, so nothing was written over it";
    default: return "I/O error " + std::to_string(code);
  }
}

// systemError_ stays 0 and step_ Unknown, which is how a catcher tells this from a failed system
// call.
IOError::IOError(int code, std::string path)
    : std::runtime_error(IOErrorText(code)), code_(code), path_(std::move(path)) {}

IOError::IOError(int code, std::string path, const std::string& text)
    : std::runtime_error(text), code_(code), path_(std::move(path)) {}

// For EISDIR, 21 on Linux, code() gives 5 and systemError() gives 21.
IOError::IOError(IOStep step, int err, std::string path)
    : std::runtime_error(IOErrorText(IOCodeFromErrno(err, step))),
      code_(IOCodeFromErrno(err, step)),
      path_(std::move(path)),
      systemError_(err),
      step_(step) {}

// Call it straight after the failed call, since any library call in between may change errno.
void ThrowErrno(IOStep step, const std::string& path) { throw IOError(step, errno, path); }

// With the step Unknown, EIO is reported as a write fault.
void ThrowErrno(const std::string& path) { ThrowErrno(IOStep::Unknown, path); }

}  // namespace tessivo
