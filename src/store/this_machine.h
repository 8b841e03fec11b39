#pragma once
// Which machine this is, for the change logs: a random id kept in the user's
// state folder, and which log of a collection is this machine's to append to.

#include <string>
#include <vector>

#include "store/change_log.h"

namespace tessivo {

// The log this machine appends to among logs, the logs of the collection at
// sigsDBPath (an empty one of this machine when it has none yet). A log
// under this machine's id that is not as this machine last left it was
// written elsewhere too: the home folder was copied to another machine, or
// the log was restored from an older copy. Appending to it would give two
// events one name, so this machine takes a new id first. Throws IOError when
// the id cannot be kept.
MachineLog OwnLog(const std::string& sigsDBPath, const std::vector<MachineLog>& logs);

// Notes how this machine left its log of the collection, after an append.
// A failure only costs a new id at the next append.
void NoteOwnLog(const std::string& sigsDBPath, const MachineLog& log) noexcept;

}  // namespace tessivo
