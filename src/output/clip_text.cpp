#include "output/clip_text.h"

#include "output/email_info.h"
#include "output/same_file.h"
#include "output/sig_frame.h"
#include "platform/text_encoding.h"

namespace tessivo {

std::string ComposeClipText(std::string_view memoText, const Settings& settings) {
  const TextForm form = ClipboardForm(settings);
  std::string text = StartWithSigIdLine(settings, form);
  form.AppendPiece(text, memoText.substr(0, CutLength(memoText, kMaxClipMemoLength)));
  text.append(form.LineEnd());
  text.append(form.LineEnd());
  if (settings.UseEmInf.Is('+')) {
    RefuseCollectionAsEmailInfo(settings);
    if (auto info = ReadEmailInfoLines(settings.EmailInfFile)) form.AppendLines(text, *info);
  }
  return text;
}

}  // namespace tessivo
