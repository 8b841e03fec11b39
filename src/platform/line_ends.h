#pragma once
// Line ends in texts: CR LF, a lone CR and a lone LF each end a line. Stored
// texts keep theirs as they are; a text handed on or shown has its line ends
// written one way, here.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo {

inline constexpr std::string_view kCrLf = "\r\n";

// The length of the line end that starts at text[i]: 2 for CR LF, 1 for a
// lone CR or LF, 0 for any other byte.
inline std::size_t LineEndAt(std::string_view text, std::size_t i) {
  if (text[i] == '\n') return 1;
  if (text[i] != '\r') return 0;
  return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// Whether text's last byte ends a line (CR or LF); false for an empty text.
inline bool EndsWithLineEnd(std::string_view text) {
  return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}

// Appends text with each of its line ends written as lineEnd.
void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd);
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

// Calls onLine(line) for each line of text, without its line end; a line end
// at the very end of text starts no further line.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(kCrLf);
    onLine(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + LineEndAt(text, end));
  }
}

}  // namespace tessivo
