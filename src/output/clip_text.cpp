/*
 * Frames the memo text and the e-mail info as LinuxText, then derives the HTML from that finished
 * text, so both clipboard forms hold the same lines.
 */
#include "output/clip_text.h"

#include "output/email_info.h"
#include "output/same_file.h"
#include "output/sig_frame.h"
#include "output/sig_html.h"
#include "platform/text_encoding.h"

namespace tessivo {

std::string ComposeClipText(std::string_view memoText, const Settings& settings) {
  std::optional<std::string> info;
  if (settings.UseEmInf.Is('+')) {
    RefuseSigsDBAsEmailInfo(settings);
    info = ReadEmailInfoLines(settings.EmailInfFile);
  }
  return LinuxText(settings.SigIDChar.Is('Y'), memoText.substr(0, CutLength(memoText, kMaxClipMemoLength)),
                   info ? std::string_view(*info) : std::string_view());
}

ClipContent ComposeClip(std::string_view memoText, const Settings& settings) {
  std::string text = ComposeClipText(memoText, settings);
  // Made while text still holds its content: the return below moves it away.
  std::string html = HtmlLines(text);
  return {std::move(text), std::move(html)};
}

}  // namespace tessivo
