/*
 * Chooses the form of the active sig file and builds the LinuxText form. Sig and e-mail info go
 * through the same two steps, first trimming the end of each line, then dropping empty lines at
 * the end. LinuxText joins what is left.
 */
#include "output/sig_frame.h"

#include <algorithm>
#include <cctype>

#include "platform/text_encoding.h"

namespace tessivo {
namespace {

// Only text is lowered, so end must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// Appends text as LinuxText lines, each ending in LF and none in a blank or a
// tab; an empty text is one empty line.
void AppendLinesWithoutClosingBlanks(std::string& out, std::string_view text) {
  std::string lines;
  AppendAsLinuxText(lines, text);
  // Guarantees that the find below always meets an LF, so end is never npos.
  if (lines.empty() || lines.back() != '\n') lines.push_back('\n');
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start);
    const std::string_view line(lines.data() + start, end - start);
    const std::size_t kept = line.find_last_not_of(" \t");
    out.append(line.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
    out.push_back('\n');
    start = end + 1;
  }
}

// Drops the empty lines at the end of text, whose every line ends with LF.
void DropEmptyLinesAtEnd(std::string& text) {
  while (!text.empty()) {
    // The search starts before the closing LF. With "a\n\n" it finds index 1, so the last line
    // starts at 2 and the text shrinks to "a\n". A single character is handled apart because size
    // - 2 would wrap around. With no earlier LF, npos + 1 gives 0.
    const std::size_t lastLineStart = text.size() < 2 ? 0 : text.find_last_of('\n', text.size() - 2) + 1;
    const std::size_t letter = text.find_first_not_of(" \t\n", lastLineStart);
    if (letter != std::string::npos) return;
    text.resize(lastLineStart);
  }
}

}  // namespace

TextForm ActiveFileForm(const Settings& settings) {
  if (EndsWithNoCase(settings.ActiveFile, ".html") || EndsWithNoCase(settings.ActiveFile, ".htm"))
    return TextForm::Html;
  return settings.WindowsText.Is('+') ? TextForm::WindowsBytes : TextForm::LinuxText;
}

void AppendAsLinuxText(std::string& out, std::string_view text, std::string_view lineEnd) {
  AppendWithLineEnds(out, DisplayUtf8(text), lineEnd);
}

std::string LinuxText(bool sigIdLine, std::string_view sig, std::string_view infoLines) {
  std::string sigLines;
  AppendLinesWithoutClosingBlanks(sigLines, sig);
  DropEmptyLinesAtEnd(sigLines);

  std::string info;
  ForEachLine(infoLines, [&info](std::string_view line) { AppendLinesWithoutClosingBlanks(info, line); });
  DropEmptyLinesAtEnd(info);

  if (sigLines.empty() && info.empty()) return {};
  // Added after the trimming, which would take the blank from the end of "-- ". The sig "Hi " and
  // the info "Tel 1" give "-- \nHi\n\nTel 1\n".
  std::string text = sigIdLine ? std::string(kSigIdText) + "\n" : std::string();
  text += sigLines;
  if (!sigLines.empty() && !info.empty()) text.push_back('\n');
  text += info;
  return text;
}

}  // namespace tessivo
