#pragma once
// Sending a sig on from the window: the random choice up to the point where
// the sig is sent; the route and notice rules themselves (output/choice_route)
// are shared with tessivo-cli.

#include "core/shared_state.h"
#include "output/choice_route.h"

namespace tessivo {

inline constexpr const char* kNoSigsDbText = "No SigsDB file defined to use";

// Routes the random choice (RouteRandom) and, when the sig is to go to the
// clipboard or the active sig file, makes a record drawn uniformly current
// and shows it in the memo. A refusal or nothing to send draws nothing, so
// CurrentSig and the memo stay on the record they were on. No command state
// changes: the navigation pairs keep the states they had before the pick.
ChoiceRoute PickRandomSig(SharedState& state);

}  // namespace tessivo
