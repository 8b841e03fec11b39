/*
 * Turns an I/O code into its fixed message through a table built at compile time, and writes both
 * as one line to a descriptor.
 */
#include "store/report_io_error.h"

#include <array>
#include <string_view>

#include "platform/fd_io.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

constexpr std::string_view kUnknown = "unknown, no message";

constexpr std::array<std::string_view, 111> BuildIOErrorMessages() {
  std::array<std::string_view, 111> table{};
  // Filled first, so that the codes not set below, 1 to 99 and 104 to 110, read as unknown rather
  // than empty.
  for (auto& m : table) m = kUnknown;
  table[0] = "No error occurred";
  table[100] = "Disk read error";
  table[101] = "Disk write error";
  table[102] = "File not assigned";
  table[103] = "File not open";
  return table;
}

constexpr auto IOErrorMessages = BuildIOErrorMessages();

}  // namespace

std::string IOErrorMessage(std::int32_t code) {
  if (code < 0 || code >= static_cast<std::int32_t>(IOErrorMessages.size())) return std::string(kUnknown);
  return std::string(IOErrorMessages[static_cast<std::size_t>(code)]);
}

void ReportIOError(std::int32_t code, int fd) {
  const std::string line = std::to_string(code) + ":" + IOErrorMessage(code) + "\r\n";
  try {
    WriteAll(fd, line, "standard output");
  } catch (const IOError&) {
    // Whatever the write failed with, the caller sees this one code.
    throw IOError(iocode::FileNotOpen);
  }
}

}  // namespace tessivo
