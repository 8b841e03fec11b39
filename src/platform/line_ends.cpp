/*
 * Copies text in whole runs between line ends and writes lineEnd for each end it meets, so a CR LF
 * pair gives one lineEnd, not two.
 */
#include "platform/line_ends.h"

namespace tessivo {

void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd) {
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t end = LineEndAt(text, i); end > 0) {
      out.append(lineEnd);
      i += end;
      continue;
    }
    const std::size_t next = text.find_first_of(kCrLf, i);
    const std::size_t stop = next == std::string_view::npos ? text.size() : next;
    out.append(text.substr(i, stop - i));
    i = stop;
  }
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  // Leaves room for longer ends: 1600 bytes of text reserve 1700.
  out.reserve(text.size() + text.size() / 16);
  AppendWithLineEnds(out, text, lineEnd);
  return out;
}

}  // namespace tessivo
