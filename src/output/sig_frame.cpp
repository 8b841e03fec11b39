#include "output/sig_frame.h"

#include "platform/text_encoding.h"

namespace tessivo {
namespace {

// Drops the empty lines at the end of text, whose every line ends with LF.
void DropEmptyLinesAtEnd(std::string& text) {
  while (!text.empty()) {
    const std::size_t lastLineStart = text.size() < 2 ? 0 : text.find_last_of('\n', text.size() - 2) + 1;
    const std::size_t letter = text.find_first_not_of(" \t\n", lastLineStart);
    if (letter != std::string::npos) return;
    text.resize(lastLineStart);
  }
}

}  // namespace

TextForm ActiveFileForm(const Settings& settings) {
  return settings.WindowsText.Is('+') ? TextForm::WindowsBytes : TextForm::LinuxText;
}

void AppendAsLinuxText(std::string& out, std::string_view text, std::string_view lineEnd) {
  AppendWithLineEnds(out, DisplayUtf8(text), lineEnd);
}

std::string LinuxText(bool sigIdLine, std::string_view sig, std::string_view infoLines) {
  std::string sigLines;
  AppendAsLinuxText(sigLines, sig);
  if (!sigLines.empty() && sigLines.back() != '\n') sigLines.push_back('\n');
  DropEmptyLinesAtEnd(sigLines);

  std::string info;
  ForEachLine(infoLines, [&info](std::string_view line) {
    AppendAsLinuxText(info, line);
    info.push_back('\n');
  });
  DropEmptyLinesAtEnd(info);

  if (sigLines.empty() && info.empty()) return {};
  std::string text = sigIdLine ? std::string(kSigIdText) + "\n" : std::string();
  text += sigLines;
  if (!sigLines.empty() && !info.empty()) text.push_back('\n');
  text += info;
  return text;
}

}  // namespace tessivo
