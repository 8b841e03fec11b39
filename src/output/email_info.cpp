#include "output/email_info.h"

#include "output/sig_frame.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "settings/email_info_text.h"

namespace tessivo {
void AppendEmailInfoLines(std::string& out, std::string_view fileBytes) {
  std::string_view rest = DataBeforeCtrlZ(fileBytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    out.append(line.substr(0, CutLength(line, kEmailInfoLineLength)));
    out.append(kLineEnd);
    if (end == std::string_view::npos) break;
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
  }
}

std::optional<std::string> ReadEmailInfoLines(const std::string& path) {
  std::optional<std::string> bytes = TryReadTextFile(path, kMaxEmailInfoBytes);
  if (!bytes) return std::nullopt;
  std::string lines;
  AppendEmailInfoLines(lines, *bytes);
  return lines;
}

}  // namespace tessivo
