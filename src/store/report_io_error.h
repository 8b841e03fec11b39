#pragma once
// The one-line report of a failed character read or write, written to the
// process's standard output as "code:message" CR LF.

#include <cstdint>
#include <string>

#include <unistd.h>

namespace tessivo {

// The message for a code: codes 0 to 110 have one, every other code reads
// "unknown, no message" too.
std::string IOErrorMessage(std::int32_t code);

// Writes the report line to fd. Throws IOError 103 when the line cannot be written.
void ReportIOError(std::int32_t code, int fd = STDOUT_FILENO);

}  // namespace tessivo
