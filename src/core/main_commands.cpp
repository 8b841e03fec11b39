#include "core/main_commands.h"

namespace tessivo {

void ShowSig(SharedState& state, const TSigRecord& record) { state.view.memoText = record.Text; }

void SigDisplay(SharedState& state) {
  SigList& list = state.sigs;
  MainView& view = state.view;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  const TSigRecord* current = list.CurrentSig;
  if (current != nullptr) {
    for (Command c : {Command::Random, Command::Choose, Command::CopyToClip, Command::Add, Command::Delete})
      view.Enable(c);
    view.Disable(Command::First);
    for (Command c : {Command::Previous, Command::Next, Command::Last}) view.Enable(c);
    ShowSig(state, *current);
    if (!current->Next) view.Disable(Command::Next), view.Disable(Command::Last);
    if (current->Prev == nullptr) view.Disable(Command::Previous);
    return;
  }
  view.memoText = kNoSigsText;
  view.Disable(Command::Delete);
  view.Enable(Command::Add);
  for (Command c : {Command::Next, Command::Previous, Command::Last}) view.Disable(c);
}

void GoFirst(SharedState& state) {
  SigList& list = state.sigs;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  if (list.CurrentSig == nullptr) return;
  ShowSig(state, *list.CurrentSig);
  state.view.Disable(Command::Previous);
  if (list.CurrentSig->Next) state.view.Enable(Command::Next), state.view.Enable(Command::Last);
  state.view.Disable(Command::First);
}

void GoPrevious(SharedState& state) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Prev != nullptr) {
    list.CurrentSig = list.CurrentSig->Prev;
    ShowSig(state, *list.CurrentSig);
  } else {
    state.view.Disable(Command::Previous);
  }
  if (list.CurrentSig->Next) state.view.Enable(Command::Next), state.view.Enable(Command::Last);
  if (list.CurrentSig->Prev == nullptr) state.view.Disable(Command::Previous), state.view.Disable(Command::First);
}

void GoNext(SharedState& state) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Next) {
    list.CurrentSig = list.CurrentSig->Next.get();
    state.view.Enable(Command::Previous);
    ShowSig(state, *list.CurrentSig);
  }
  if (list.CurrentSig->Prev != nullptr) state.view.Enable(Command::Previous), state.view.Enable(Command::First);
  if (!list.CurrentSig->Next) state.view.Disable(Command::Next), state.view.Disable(Command::Last);
}

void GoLast(SharedState& state) {
  SigList& list = state.sigs;
  if (!state.settings.SigsDBFile.empty() && list.CurrentSig != nullptr) {
    while (list.CurrentSig->Next) list.CurrentSig = list.CurrentSig->Next.get();
    ShowSig(state, *list.CurrentSig);
  }
  state.view.Disable(Command::Next);
  if (list.CurrentSig != nullptr && list.CurrentSig->Prev != nullptr)
    state.view.Enable(Command::Previous), state.view.Enable(Command::First);
  state.view.Disable(Command::Last);
}

}  // namespace tessivo
