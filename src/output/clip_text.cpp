#include "output/clip_text.h"

#include "output/email_info.h"
#include "output/sig_frame.h"
#include "platform/text_encoding.h"

namespace tessivo {
namespace {

using DecodePiece = std::string (*)(std::string_view);

std::string KeepBytes(std::string_view bytes) { return std::string(bytes); }

// Each e-mail info line comes followed by CR LF and holds no CR of its own.
void AppendDecodedLines(std::string& text, std::string_view lines, DecodePiece decode) {
  while (!lines.empty()) {
    const std::size_t end = lines.find(kLineEnd);
    text.append(decode(lines.substr(0, end)));
    text.append(kLineEnd);
    lines.remove_prefix(end + kLineEnd.size());
  }
}

std::string Compose(std::string_view memoText, const Settings& settings, DecodePiece decode) {
  std::string text = StartWithSigIdLine(settings);
  text.append(decode(memoText.substr(0, CutLength(memoText, kMaxClipMemoLength))));
  text.append(kLineEnd);
  text.append(kLineEnd);
  if (settings.UseEmInf.Is('+')) {
    if (auto info = ReadEmailInfoLines(settings.EmailInfFile)) AppendDecodedLines(text, *info, decode);
  }
  return text;
}

}  // namespace

std::string ComposeClipText(std::string_view memoText, const Settings& settings) {
  return Compose(memoText, settings, KeepBytes);
}

std::string ComposeClipTextUtf8(std::string_view memoText, const Settings& settings) {
  return Compose(memoText, settings, DisplayUtf8);
}

}  // namespace tessivo
