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
// and shows it in the memo with the navigation pairs set from its
// neighbours, as after any other move. A refusal or nothing to send draws
// nothing, so CurrentSig, the memo and the pairs stay as they were.
ChoiceRoute PickRandomSig(SharedState& state);

}  // namespace tessivo
