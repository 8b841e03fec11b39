// Sending a sig on: the clipboard, the active sig file, the random choice.

#include <string>
#include <string_view>

#include "app/main_window.h"
#include "core/send_sig.h"
#include "output/clip_text.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

constexpr std::string_view kSameFileText = QT_TRANSLATE_NOOP("BoxText",
                                                             "Tessivo\r"
                                                             "The e-mail info file and active file are the same\r"
                                                             "This could cause an eternal loop while copying info,\r"
                                                             "and so is not allowed.  ERROR CODE 100.");
constexpr std::string_view kNoEmailInfoText =
    QT_TRANSLATE_NOOP("BoxText", "Tessivo - no e-mail info added to the end.  Dobbrel");

void RefuseSameFile(UiPlatform& ui) { ui.MessageBox(kSameFileText, BoxKind::Warning, BoxButtons::Ok); }

// The write of a sig routed to the active sig file, and its notice.
void WriteAndTell(const SharedState& state, UiPlatform& ui, ActiveSigWriter writer) {
  switch (SendToActiveFile(state.Settings, state.IniPath, state.Sigs.CurrentSig->Text, writer)) {
    case EmailInfoNotice::Box: ui.MessageBox(kNoEmailInfoText, BoxKind::Warning, BoxButtons::Ok); break;
    case EmailInfoNotice::Beep: ui.Beep(); break;
    case EmailInfoNotice::None: break;
  }
}

}  // namespace

void TTessivoMain::CopyToClipClick() {
  Guarded(app_.Ui, [this] {
    const Settings& settings = app_.State.Settings;
    if (settings.SigsDBFile.empty()) {
      app_.Ui.MessageBox(kNoSigsDBText, BoxKind::Information, BoxButtons::Ok);
      return;
    }
    // An empty list's stand-in goes on as the memo shows it, in the user's language.
    const std::string memo = ShowsStandIn() ? tr("No sigs").toStdString() : app_.State.View.MemoText;
    const ClipContent clip = ComposeClip(memo, settings);
    app_.Ui.SetClipboard(clip.Text, clip.Html);
  });
  Refresh();
}

// A failed write leaves the old active sig file whole (it is replaced
// atomically), so the error box naming the failure is all the user needs.
void TTessivoMain::ChooseClick() {
  Guarded(app_.Ui, [this] {
    const SharedState& state = app_.State;
    switch (RouteFor(ActiveSigWriter::ChooseClick, state.Sigs.FirstSig != nullptr, state.Settings)) {
      case ChoiceRoute::Clipboard: return CopyToClipClick();
      case ChoiceRoute::SameFile: return RefuseSameFile(app_.Ui);
      case ChoiceRoute::Nothing: return;
      case ChoiceRoute::ActiveFile: break;
    }
    WriteAndTell(state, app_.Ui, ActiveSigWriter::ChooseClick);
  });
  Refresh();
}

void TTessivoMain::RandomBtnClick() {
  Guarded(app_.Ui, [this] {
    const SharedState& state = app_.State;
    const auto handOn = [&](ChoiceRoute route) {
      if (route == ChoiceRoute::Clipboard) return CopyToClipClick();
      // The memo shows the pick before a failed write brings up its error box.
      Refresh();
      WriteAndTell(state, app_.Ui, ActiveSigWriter::WriteActiveSig);
    };
    if (PickRandomSig(app_.State, handOn) == ChoiceRoute::SameFile) RefuseSameFile(app_.Ui);
  });
  Refresh();
}

}  // namespace tessivo
