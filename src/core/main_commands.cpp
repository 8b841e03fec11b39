/*
 * Moves CurrentSig along the linked list and keeps the memo text and the command pairs in step
 * with it. The list itself is never changed here. ShowWithNavigation sets all four navigation
 * pairs outright, while the Go commands switch some and leave the others as the command before
 * left them.
 */
#include "core/main_commands.h"

namespace tessivo {

// MemoText holds its own copy, so a later change to the record shows only after another call.
void ShowSig(SharedState& state, const TSigRecord& record) { state.View.MemoText = record.Text; }

// The record must belong to state.Sigs, since CurrentSig keeps its address and the Go commands
// step on from it.
void ShowWithNavigation(SharedState& state, TSigRecord& record) {
  state.Sigs.CurrentSig = &record;
  ShowSig(state, record);
  for (SigCommand c : {SigCommand::First, SigCommand::Previous}) state.View.SetPair(c, record.Prev != nullptr);
  for (SigCommand c : {SigCommand::Next, SigCommand::Last}) state.View.SetPair(c, record.Next != nullptr);
}

void SigDisplay(SharedState& state) {
  SigList& list = state.Sigs;
  MainView& view = state.View;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  const TSigRecord* current = list.CurrentSig;
  if (current != nullptr) {
    for (SigCommand c :
         {SigCommand::Random, SigCommand::Choose, SigCommand::CopyToClip, SigCommand::Add, SigCommand::Delete})
      view.Enable(c);
    view.Disable(SigCommand::First);
    // Enabled first and withdrawn below where a neighbour is missing: a lone sig ends with all
    // four navigation pairs off.
    for (SigCommand c : {SigCommand::Previous, SigCommand::Next, SigCommand::Last}) view.Enable(c);
    ShowSig(state, *current);
    if (!current->Next) view.Disable(SigCommand::Next), view.Disable(SigCommand::Last);
    if (current->Prev == nullptr) view.Disable(SigCommand::Previous);
    return;
  }
  view.MemoText = kNoSigsText;
  view.Disable(SigCommand::Delete);
  view.Enable(SigCommand::Add);
  for (SigCommand c : {SigCommand::Next, SigCommand::Previous, SigCommand::Last}) view.Disable(c);
}

void GoFirst(SharedState& state) {
  SigList& list = state.Sigs;
  if (list.FirstSig) list.CurrentSig = list.FirstSig.get();
  if (list.CurrentSig == nullptr) return;
  ShowSig(state, *list.CurrentSig);
  state.View.Disable(SigCommand::Previous);
  if (list.CurrentSig->Next) state.View.Enable(SigCommand::Next), state.View.Enable(SigCommand::Last);
  state.View.Disable(SigCommand::First);
}

void GoPrevious(SharedState& state) {
  SigList& list = state.Sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Prev != nullptr) {
    list.CurrentSig = list.CurrentSig->Prev;
    ShowSig(state, *list.CurrentSig);
  } else {
    state.View.Disable(SigCommand::Previous);
  }
  // With three sigs, going back from the second arrives at the first: Next and Last go on,
  // Previous and First go off.
  if (list.CurrentSig->Next) state.View.Enable(SigCommand::Next), state.View.Enable(SigCommand::Last);
  if (list.CurrentSig->Prev == nullptr) state.View.Disable(SigCommand::Previous), state.View.Disable(SigCommand::First);
}

void GoNext(SharedState& state) {
  SigList& list = state.Sigs;
  if (list.CurrentSig == nullptr) return;
  if (list.CurrentSig->Next) {
    list.CurrentSig = list.CurrentSig->Next.get();
    state.View.Enable(SigCommand::Previous);
    ShowSig(state, *list.CurrentSig);
  }
  // Reached also when the current sig is the last one: nothing moves and the memo is left alone,
  // but the pairs are still set.
  if (list.CurrentSig->Prev != nullptr) state.View.Enable(SigCommand::Previous), state.View.Enable(SigCommand::First);
  if (!list.CurrentSig->Next) state.View.Disable(SigCommand::Next), state.View.Disable(SigCommand::Last);
}

void GoLast(SharedState& state) {
  SigList& list = state.Sigs;
  // The end is found by following Next from the current sig; with SigsDBFile empty the current sig
  // stays where it is.
  if (!state.Settings.SigsDBFile.empty() && list.CurrentSig != nullptr) {
    while (list.CurrentSig->Next) list.CurrentSig = list.CurrentSig->Next.get();
    ShowSig(state, *list.CurrentSig);
  }
  state.View.Disable(SigCommand::Next);
  if (list.CurrentSig != nullptr && list.CurrentSig->Prev != nullptr)
    state.View.Enable(SigCommand::Previous), state.View.Enable(SigCommand::First);
  state.View.Disable(SigCommand::Last);
}

}  // namespace tessivo
