#pragma once
// Keeping a machine's change log short. Once every machine with a log has
// written a SigsDB file knowing that every machine's file holds an event (so
// every file that lacks it is older than every machine's newest file, and a
// sync engine that keeps the newest version never brings it back), the
// machine that made the event keeps less of it: an add of a sig still there keeps its name, not its text (every
// machine's file holds the text); an add of a sig deleted for good, every
// delete of it seen everywhere, goes; a delete that covered every add of its
// sig no longer lists them; and only the newest file it wrote is still told
// of. Every machine replays the shortened log as it replayed the long one.
// What it costs: a SigsDB file that lacks such a sig (an old copy restored, or
// a program without logs deleted it) no longer gets the sig back.

#include <optional>
#include <vector>

#include "store/change_history.h"

namespace tessivo {

// machine's log (records, taken into history) as it can be kept; none when
// nothing of it can go. Its newest records are left whole.
std::optional<std::vector<ChangeRecord>> CompactedLog(const ChangeHistory& history, const MachineId& machine,
                                                      const std::vector<ChangeRecord>& records);

}  // namespace tessivo
