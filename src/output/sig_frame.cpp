#include "output/sig_frame.h"

#include "platform/text_encoding.h"

namespace tessivo {

void TextForm::AppendPiece(std::string& out, std::string_view text) const {
  const std::string decoded = decode ? DisplayUtf8(text) : std::string();
  if (decode) text = decoded;
  if (!lfBreaks) {
    out.append(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
}

void TextForm::AppendLines(std::string& out, std::string_view crlfLines) const {
  while (!crlfLines.empty()) {
    const std::size_t end = crlfLines.find(kLineEnd);
    AppendPiece(out, crlfLines.substr(0, end));
    out.append(LineEnd());
    if (end == std::string_view::npos) break;
    crlfLines.remove_prefix(end + kLineEnd.size());
  }
}

TextForm HandedOnForm(const Settings& settings) { return settings.WindowsText.Is('+') ? kWindowsBytes : kLinuxText; }

TextForm ClipboardForm(const Settings& settings) {
  return settings.WindowsText.Is('+') ? TextForm{true, false} : kLinuxText;
}

std::string StartWithSigIdLine(const Settings& settings, TextForm form) {
  if (!settings.SigIDChar.Is('Y')) return {};
  return std::string(kSigIdText) + std::string(form.LineEnd());
}

}  // namespace tessivo
