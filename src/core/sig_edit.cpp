#include "core/sig_edit.h"

#include <algorithm>

#include "core/main_commands.h"
#include "core/send_sig.h"
#include "platform/text_encoding.h"
#include "store/fortune_import.h"

namespace tessivo {

std::string NewSigText(std::string_view typed) {
  std::string text(typed);
  std::erase_if(text, [](char c) { return c == '\0' || c == '\x1a'; });
  text.resize(CutLength(text, kMaxNewSigLength));
  return text;
}

bool AddSig(SharedState& state, UiPlatform& ui, std::string_view typed) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) {
    ui.MessageBox(kNoSigsDbText, BoxKind::Information, BoxButtons::Ok);
    return false;
  }
  InsertAfterCurrent(list, NewSigText(typed));
  SaveSigs(list);
  SigDisplay(state);
  return true;
}

void ShowCurrentAgain(SharedState& state) {
  if (state.sigs.CurrentSig != nullptr) ShowSig(state, *state.sigs.CurrentSig);
}

void DeleteSig(SharedState& state, UiPlatform& ui) {
  SigList& list = state.sigs;
  if (!list.FirstSig) return;
  if (ui.MessageBox(kDeleteQuestion, BoxKind::Confirmation, BoxButtons::YesNoCancel) != BoxAnswer::Yes) return;
  if (DeleteCurrent(list) == DeleteCase::Only) {
    for (SigCommand c : {SigCommand::Delete, SigCommand::Choose, SigCommand::Random}) state.view.Disable(c);
  }
  ShowSig(state, *list.CurrentSig);
  SaveSigs(list);
}

}  // namespace tessivo
