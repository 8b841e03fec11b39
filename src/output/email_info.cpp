/*
 * Reads the e-mail info file and reframes its lines with uniform line ends and a limited length.
 */
#include "output/email_info.h"

#include "output/sig_frame.h"
#include "platform/end_of_data.h"
#include "platform/file_read.h"
#include "platform/line_ends.h"
#include "platform/text_encoding.h"
#include "settings/email_info_text.h"

namespace tessivo {
void AppendEmailInfoLines(std::string& out, std::string_view fileBytes) {
  ForEachLine(DataBeforeCtrlZ(fileBytes), [&out](std::string_view line) {
    // A line of 200 ASCII letters gives 160 of them and CR LF, 162 bytes in all.
    out.append(line.substr(0, CutLength(line, kEmailInfoLineLength)));
    out.append(kLineEnd);
  });
}

std::optional<std::string> ReadEmailInfoLines(const std::string& path) {
  std::optional<std::string> bytes = TryReadTextFile(path, kMaxEmailInfoBytes);
  if (!bytes) return std::nullopt;
  // An empty file yields an empty string, not nullopt.
  std::string lines;
  AppendEmailInfoLines(lines, *bytes);
  return lines;
}

}  // namespace tessivo
