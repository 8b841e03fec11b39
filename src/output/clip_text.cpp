#include "output/clip_text.h"

#include "output/email_info.h"
#include "output/sig_frame.h"
#include "platform/text_encoding.h"

namespace tessivo {

std::string ComposeClipText(std::string_view memoText, const Settings& settings) {
  std::string text = StartWithSigIdLine(settings);
  text.append(memoText.substr(0, CutLength(memoText, kMaxClipMemoLength)));
  text.append(kLineEnd);
  text.append(kLineEnd);
  if (settings.UseEmInf.Is('+')) {
    if (auto info = ReadEmailInfoLines(settings.EmailInfFile)) text.append(*info);
  }
  return text;
}

}  // namespace tessivo
