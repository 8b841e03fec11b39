#pragma once
// Where "Choose current sig" and "Choose a random quote" send a sig, with the
// guards they test before anything is written, in their order.

#include "settings/settings.h"
#include "store/sig_list.h"

namespace tessivo {

enum class ChoiceRoute {
  Clipboard,   // UseActive is not "+": the clipboard copy takes over
  SameFile,    // refused: the e-mail info file is the active sig file
  Nothing,     // nothing to send or nowhere to send it: stop without a word
  ActiveFile,  // rewrite the active sig file
};

// ChooseClick: UseActive first, then the same-file test (it refuses even with
// an empty database or empty paths), then no sig, no SigsDB file or no active
// sig file.
ChoiceRoute RouteChoose(const SigList& sigs, const Settings& settings);

// RandomBtnClick: no sig or no SigsDB file first, then the same-file test,
// then UseActive. ActiveFile is not tested: the writer reports an empty one.
// The pick is made only for Clipboard and ActiveFile, so a refusal leaves
// CurrentSig where it was.
ChoiceRoute RouteRandom(const SigList& sigs, const Settings& settings);

}  // namespace tessivo
