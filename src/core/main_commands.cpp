/*
 * Moves CurrentSig along the list and keeps the memo and the command pairs in step with it.
 * CurrentSig points into the list without owning the record, so whatever removes a record must
 * move it first. The commands differ in how much they set: ShowWithNavigation derives all four
 * navigation pairs from the neighbours, while the steps change only the pairs their move can
 * affect.
 */
#include "core/main_commands.h"

namespace tessivo {

void ShowSig(SharedState& state, const TSigRecord& record) { state.view.memoText = record.Text; }

// Switches each pair on or off, so the pairs before the call do not matter and record may be
// anywhere in the list: in the middle of three, all four come on.
void ShowWithNavigation(SharedState& state, TSigRecord& record) {
  state.sigs.CurrentSig = &record;
  ShowSig(state, record);
  for (SigCommand c : {SigCommand::First, SigCommand::Previous}) state.view.SetPair(c, record.Prev != nullptr);
  for (SigCommand c : {SigCommand::Next, SigCommand::Last}) state.view.SetPair(c, record.Next != nullptr);
}

void SigDisplay(SharedState& state) {
  SigList& list = state.sigs;
  MainView& view = state.view;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  const TSigRecord* current = list.CurrentSig;
  if (current != nullptr) {
    // Everything but First is switched on here, then withdrawn by what the neighbours lack: a
    // single sig ends with Previous, Next and Last disabled, the first of two with only Previous
    // disabled.
    for (SigCommand c :
         {SigCommand::Random, SigCommand::Choose, SigCommand::CopyToClip, SigCommand::Add, SigCommand::Delete})
      view.Enable(c);
    view.Disable(SigCommand::First);
    for (SigCommand c : {SigCommand::Previous, SigCommand::Next, SigCommand::Last}) view.Enable(c);
    ShowSig(state, *current);
    if (!current->Next) view.Disable(SigCommand::Next), view.Disable(SigCommand::Last);
    if (current->Prev == nullptr) view.Disable(SigCommand::Previous);
    return;
  }
  view.memoText = kNoSigsText;
  view.Disable(SigCommand::Delete);
  view.Enable(SigCommand::Add);
  for (SigCommand c : {SigCommand::Next, SigCommand::Previous, SigCommand::Last}) view.Disable(c);
}

void GoFirst(SharedState& state) {
  SigList& list = state.sigs;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  if (list.CurrentSig == nullptr) return;
  ShowSig(state, *list.CurrentSig);
  state.view.Disable(SigCommand::Previous);
  if (list.CurrentSig->Next) state.view.Enable(SigCommand::Next), state.view.Enable(SigCommand::Last);
  state.view.Disable(SigCommand::First);
}

// Stepping from the second sig to the first enables Next and Last and disables Previous and First.
// On the first sig already, the record stays and the pairs are set again.
void GoPrevious(SharedState& state) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Prev != nullptr) {
    list.CurrentSig = list.CurrentSig->Prev;
    ShowSig(state, *list.CurrentSig);
  } else {
    state.view.Disable(SigCommand::Previous);
  }
  if (list.CurrentSig->Next) state.view.Enable(SigCommand::Next), state.view.Enable(SigCommand::Last);
  if (list.CurrentSig->Prev == nullptr) state.view.Disable(SigCommand::Previous), state.view.Disable(SigCommand::First);
}

void GoNext(SharedState& state) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Next) {
    list.CurrentSig = list.CurrentSig->Next.get();
    state.view.Enable(SigCommand::Previous);
    ShowSig(state, *list.CurrentSig);
  }
  // The neighbours are read after the move, so the pairs belong to the sig arrived at: from the
  // second of three, all four end enabled or stay so, except Next and Last, which go off.
  if (list.CurrentSig->Prev != nullptr) state.view.Enable(SigCommand::Previous), state.view.Enable(SigCommand::First);
  if (!list.CurrentSig->Next) state.view.Disable(SigCommand::Next), state.view.Disable(SigCommand::Last);
}

void GoLast(SharedState& state) {
  SigList& list = state.sigs;
  if (!state.settings.SigsDBFile.empty() && list.CurrentSig != nullptr) {
    while (list.CurrentSig->Next) list.CurrentSig = list.CurrentSig->Next.get();
    ShowSig(state, *list.CurrentSig);
  }
  state.view.Disable(SigCommand::Next);
  if (list.CurrentSig != nullptr && list.CurrentSig->Prev != nullptr)
    state.view.Enable(SigCommand::Previous), state.view.Enable(SigCommand::First);
  state.view.Disable(SigCommand::Last);
}

}  // namespace tessivo
