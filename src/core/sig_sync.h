#pragma once
// Keeping the shared list in step with its SDB file while other writers (the
// command line, a second window, a sync tool) change the file: a load
// remembers the version of the file it read, a changed file is loaded again
// with the shown sig kept, and a failed save puts back the list the file
// still holds.

#include <cstddef>
#include <optional>
#include <string>

#include "core/shared_state.h"
#include "platform/io_error.h"
#include "store/sdb_lock.h"

namespace tessivo {

// Where a record sits, to find it again in a list loaded anew.
struct SigPlace {
  std::string text;
  std::size_t position = 0;  // from 0
  bool isSig = false;        // false for the "No sigs" placeholder or no record
  std::size_t copies = 0;    // the records of the list holding the same text, this one included
  // The texts of its neighbours; none at an end of the list.
  std::optional<std::string> before;
  std::optional<std::string> after;
};

SigPlace PlaceOf(const SigList& list, const TSigRecord* record);

// The record of list holding the place's text: of several, the nearest to its
// position that still has one of its old neighbours, else the nearest; none
// when no record holds it. When the list holds fewer copies of the text than
// the place's list did, another writer deleted one, perhaps this very one:
// then a copy without either old neighbour is not taken for it.
TSigRecord* FindAgain(const SigList& list, const SigPlace& place);

// The lock of SDBFile, for a change of the shared list. Throws as SdbLock
// does, and IOError when no file is bound.
SdbLock LockSharedSigs(const SharedState& state);

// Replaces the shared list by the records of SDBFile and remembers the
// version they came from. Throws IOError as LoadSigs does.
void LoadSharedSigs(SharedState& state);

// When the SDB file is no longer the version the list came from, loads it
// again: the shown sig stays current and shown when the file still holds
// it, otherwise the first sig is shown. A file that is gone for the moment
// (a sync tool between deleting and writing it) is left until it is back.
// Returns whether the list was loaded again.
bool FollowDiskChanges(SharedState& state);

// For a change made under the SDB lock: the same, but a missing file is an
// error (IOError, nothing changed) instead of a file to wait for.
void CatchUpWithDisk(SharedState& state);

// Saves the shared list under the SDB lock and remembers the version written.
// When the save fails, the list becomes what the file still holds, with the
// record at place current, and the error is thrown on. A save made whose
// sync to disk failed keeps the list and returns that error (NotYetOnDisk),
// for the caller to tell once the window shows the change.
[[nodiscard]] std::optional<IOError> SaveOrRestore(SharedState& state, const SigPlace& place);

}  // namespace tessivo
