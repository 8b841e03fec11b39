#pragma once
// The main window's own commands, on the shared state alone: showing the
// first sig with the command states it allows, and stepping through the list.

#include "core/shared_state.h"

namespace tessivo {

// Makes the first sig current (when there is one), shows it and sets the
// command pairs from its neighbours.
void SigDisplay(SharedState& state);

// The four navigation commands; each moves CurrentSig, shows the record it
// arrives at and sets the navigation pairs from that record's neighbours.
void GoFirst(SharedState& state);
void GoPrevious(SharedState& state);
void GoNext(SharedState& state);
void GoLast(SharedState& state);

// Shows a record in the memo.
void ShowSig(SharedState& state, const TSigRecord& record);

// Makes record current and shows it, with the four navigation pairs set from
// its neighbours, so that First, Previous, Next and Last can be used at once.
void ShowWithNavigation(SharedState& state, TSigRecord& record);

}  // namespace tessivo
