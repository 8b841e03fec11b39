#pragma once
// The collection as the change logs describe it, made from a list that holds
// some of their events: the sigs of the list that events since deleted go, the
// named sigs it lacks come in after the sig they followed when added (last
// when that sig is gone), in the order their adds were made. Copies no event
// names stay as the list has them. Every machine that replays the same events
// onto the same SigsDB file gets the same list.

#include "store/change_history.h"
#include "store/sig_list.h"

namespace tessivo {

// Makes list, holding the events of holds (null: not known, as
// ChangeHistory::CopyAt takes it), hold every event of history. The shown sig
// stays current while it stays; none of this is noted as a change of this
// machine (Pending keeps what it held).
void ReplayOnto(SigList& list, const ChangeHistory& history, const LogVector* holds);

}  // namespace tessivo
