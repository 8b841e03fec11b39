#include "core/send_sig.h"

#include "core/main_commands.h"
#include "output/random_pick.h"

namespace tessivo {

ChoiceRoute PickRandomSig(SharedState& state) {
  const ChoiceRoute route = RouteRandom(state.sigs.FirstSig != nullptr, state.settings);
  if (route == ChoiceRoute::Clipboard || route == ChoiceRoute::ActiveFile) {
    PickGenerator generator = state.newPickGenerator();
    ShowWithNavigation(state, *MoveToRandomSig(state.sigs, generator));
  }
  return route;
}

}  // namespace tessivo
