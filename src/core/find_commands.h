#pragma once
// The two searches of the Find dialog. Each walks the list along Next from
// its start record to the last one, without wrapping, and on the first sig
// that contains the search text makes it current and shows it. Without a
// match nothing changes: CurrentSig stays on the record it was on, so the
// memo goes on showing the sig the other commands act on, and a further Find
// next searches from the same place again. No command state changes either way.

#include <string_view>

#include "core/shared_state.h"

namespace tessivo {

// Searches from FirstSig. Returns whether a sig matched.
bool FindFirst(SharedState& state, std::string_view searchText, bool caseSensitive);

// Searches from the sig after CurrentSig, or from FirstSig when the current
// sig is the last one or there is none. Returns whether a sig matched.
bool FindNext(SharedState& state, std::string_view searchText, bool caseSensitive);

}  // namespace tessivo
