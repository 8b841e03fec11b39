#pragma once
// Where "Choose current sig" and "Choose a random quote" send a sig, with the
// guards they test before anything is written, in their order.

#include "output/active_sig.h"
#include "settings/settings.h"

namespace tessivo {

enum class ChoiceRoute {
  Clipboard,   // UseActive is not "+": the clipboard copy takes over
  SameFile,    // refused: the e-mail info file is the active sig file
  Nothing,     // nothing to send or nowhere to send it: stop without a word
  ActiveFile,  // rewrite the active sig file
};

// ChooseClick: UseActive first, then the same-file test (it refuses even with
// an empty database or empty paths), then no sig, no SigsDB file or no active
// sig file (empty or "NONE").
ChoiceRoute RouteChoose(bool haveSig, const Settings& settings);

// RandomBtnClick: no sig or no SigsDB file first, then the same-file test,
// then UseActive. ActiveFile is not tested: the writer reports an empty one.
// The pick is made only for Clipboard and ActiveFile, so a refusal leaves
// CurrentSig where it was.
ChoiceRoute RouteRandom(bool haveSig, const Settings& settings);

// The route of the writer's command: RouteChoose for ChooseClick, RouteRandom
// for WriteActiveSig.
ChoiceRoute RouteFor(ActiveSigWriter writer, bool haveSig, const Settings& settings);

// How the user learns that the e-mail info could not be added to the active
// sig file: "Choose current sig" always says so; the random choice, which may
// run unattended, only when EmailInfFile names a file that could not be opened.
enum class EmailInfoNotice { None, Box, Beep };
EmailInfoNotice NoticeFor(const ComposedSig& written, const Settings& settings, ActiveSigWriter writer);

}  // namespace tessivo
