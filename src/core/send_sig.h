#pragma once
// Sending a sig on, for the window and tessivo-cli alike: the random choice
// up to the point where the sig is sent, and the write of the active sig file
// for a sig routed there (output/choice_route). Each program tells the user
// in its own way what the route and the notice say.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "output/active_sig.h"
#include "output/choice_route.h"
#include "output/sig_round.h"

namespace tessivo {

inline constexpr const char* kNoSigsDBText = "No SigsDB file defined to use";

// Hands picked on with handOn and only then counts it as sent in round (none:
// no round is kept), so a sig whose hand-on throws stays in the round. The
// one order of a send without repeats, for both programs. Returns the error
// when the round cannot be kept: the sig was handed on all the same.
std::optional<IOError> HandOnAndCount(std::string_view picked, SigRound* round, const std::function<void()>& handOn);

// Routes the random choice (RouteRandom) and, when the sig is to go to the
// clipboard or the active sig file, makes a record drawn uniformly current,
// shows it in the memo with the navigation pairs set from its neighbours, as
// after any other move, and calls handOn with the route. A refusal or nothing
// to send draws nothing, so CurrentSig, the memo and the pairs stay as they
// were. With NoRepeat "+" the draw is among the sigs not yet sent in the
// collection's round (output/sig_round), and the pick is counted there once
// handOn returns (HandOnAndCount); throws IOError when the round cannot be kept.
ChoiceRoute PickRandomSig(SharedState& state, const std::function<void(ChoiceRoute)>& handOn = {});

// Rewrites the active sig file with sig, for a send routed there
// (ChoiceRoute::ActiveFile) by the writer's command: never over the
// collection or the settings file at iniPath (AppError naming the file as
// targetName, "The active sig file", and what it is), in the file's own form,
// and returns how the user is to learn that the e-mail info was left out.
// No sig (nullopt) writes the frame alone. Throws IOError as
// WriteActiveSigFile does; the old file then stays whole.
EmailInfoNotice SendToActiveFile(const Settings& settings, const std::string& iniPath,
                                 std::optional<std::string_view> sig, ActiveSigWriter writer,
                                 std::string_view targetName = "The active sig file");

}  // namespace tessivo
