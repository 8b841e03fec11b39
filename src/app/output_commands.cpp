// Sending a sig on: the clipboard, the active sig file, the random choice.

#include <string_view>

#include "app/main_window.h"
#include "core/output_commands.h"
#include "output/active_sig.h"
#include "output/choice_route.h"
#include "output/clip_text.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

constexpr std::string_view kNoSigsDbFileText = "No SigsDB file defined to use";
constexpr std::string_view kSameFileText =
    "Tessivo\r"
    "The e-mail info file and active file are the same\r"
    "This could cause an eternal loop while copying info,\r"
    "and so is not allowed.  ERROR CODE 100.";
constexpr std::string_view kNoEmailInfoText = "Tessivo - no e-mail info added to the end.  Dobbrel";

void RefuseSameFile(UiPlatform& ui) { ui.MessageBox(kSameFileText, BoxKind::Warning, BoxButtons::Ok); }

}  // namespace

void TTessivoMain::CopyToClipClick() {
  Guarded(app_.ui, [this] {
    const Settings& settings = app_.state.settings;
    if (settings.SigsDBFile.empty()) {
      app_.ui.MessageBox(kNoSigsDbFileText, BoxKind::Information, BoxButtons::Ok);
      return;
    }
    app_.ui.SetClipboardText(ComposeClipTextUtf8(app_.state.view.memoText, settings));
  });
  Refresh();
}

// A failed write leaves the old active sig file whole (it is replaced
// atomically), so the error box naming the failure is all the user needs.
void TTessivoMain::ChooseClick() {
  Guarded(app_.ui, [this] {
    const SharedState& state = app_.state;
    switch (RouteChoose(state.sigs, state.settings)) {
      case ChoiceRoute::Clipboard:
        return CopyToClipClick();
      case ChoiceRoute::SameFile:
        return RefuseSameFile(app_.ui);
      case ChoiceRoute::Nothing:
        return;
      case ChoiceRoute::ActiveFile:
        break;
    }
    const ComposedSig written =
        WriteActiveSigFile(state.sigs.CurrentSig->Text, state.settings, ActiveSigWriter::ChooseClick);
    if (written.emailInfoUnavailable) app_.ui.MessageBox(kNoEmailInfoText, BoxKind::Warning, BoxButtons::Ok);
  });
  Refresh();
}

void TTessivoMain::RandomBtnClick() {
  Guarded(app_.ui, [this] {
    const SharedState& state = app_.state;
    switch (PickRandomSig(app_.state)) {
      case ChoiceRoute::SameFile:
        return RefuseSameFile(app_.ui);
      case ChoiceRoute::Nothing:
        return;
      case ChoiceRoute::Clipboard:
        return CopyToClipClick();
      case ChoiceRoute::ActiveFile:
        break;
    }
    // The memo shows the pick before a failed write brings up its error box.
    Refresh();
    const ComposedSig written =
        WriteActiveSigFile(state.sigs.CurrentSig->Text, state.settings, ActiveSigWriter::WriteActiveSig);
    if (written.emailInfoUnavailable && !state.settings.EmailInfFile.empty()) app_.ui.Beep();
  });
  Refresh();
}

}  // namespace tessivo
