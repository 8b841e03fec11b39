// The e-mail info line reader takes any bytes: every line it hands on ends
// with CR LF and holds at most the line length, and nothing after a byte 26
// is used.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output/email_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string out;
  tessivo::AppendEmailInfoLines(out, bytes);
  if (!out.empty() && !out.ends_with("\r\n")) std::abort();
  for (std::string_view rest = out; !rest.empty();) {
    const std::size_t end = rest.find("\r\n");
    if (end > tessivo::kEmailInfoLineLength) std::abort();
    rest.remove_prefix(end + 2);
  }
  if (out.find('\x1a') != std::string::npos) std::abort();
  return 0;
}
