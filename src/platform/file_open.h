#pragma once
// How the program opens a file: never waiting on it, and, to read, only the
// kinds of file the reader can use. Every reader of a named file opens it here.

#include <sys/stat.h>

#include <string>

#include "platform/file_descriptor.h"

namespace tessivo {

// Opens without waiting: without O_NONBLOCK a FIFO with no one at the other
// end would hang the program. Once open, reads and writes wait as usual.
// -1 with errno set when the open fails.
int OpenWithoutWaiting(const std::string& path, int flags);

// What a reader accepts. The program's own files (collection, settings, e-mail
// info) are regular files; an input handed over by the user may also be a
// pipe (standard input, a shell's process substitution) or a terminal.
enum class ReadableKinds { RegularFile, RegularFileOrStream };

// Opens path to read, without waiting, and fills st with its status. A link
// planted by another user is not followed, as it is not written. Throws
// IOError: step open for a failed open, NotRegularFile for a kind not in
// kinds (a folder always; st then tells what it is). A regular file is held
// for reading (platform/rewrite_in_place.h) until the descriptor is closed:
// the reader sees its old content or its new one, never part of a rewrite.
Fd OpenToRead(const std::string& path, ReadableKinds kinds, struct stat& st);

}  // namespace tessivo
