#include "store/new_sig_text.h"

#include <algorithm>

#include "platform/end_of_data.h"
#include "platform/text_encoding.h"

namespace tessivo {

SigRefusal CheckNewSigText(std::string_view text) {
  if (text.size() > kMaxNewSigLength) return SigRefusal::TooLong;
  if (text.find('\0') != std::string_view::npos) return SigRefusal::HoldsNul;
  if (text.find(kCtrlZ) != std::string_view::npos) return SigRefusal::HoldsCtrlZ;
  return SigRefusal::None;
}

FittedSigText FitNewSigText(std::string_view typed) {
  FittedSigText fitted;
  std::string& text = fitted.Text;
  text.assign(typed);
  fitted.DroppedBytes = std::erase_if(text, [](char c) { return c == '\0' || c == kCtrlZ; });
  std::size_t keep = CutLength(text, kMaxNewSigLength);
  // A line end is CR LF: a cut between the two would leave a lone CR.
  if (keep < text.size() && keep > 0 && text[keep - 1] == '\r' && text[keep] == '\n') --keep;
  fitted.CutBytes = text.size() - keep;
  text.resize(keep);
  return fitted;
}

}  // namespace tessivo
