#pragma once
// Keeping the shared list in step with its SigsDB file while other writers (the
// command line, a second window, a sync tool) change the file: a load
// remembers the version of the file it read, a changed file is loaded again
// with the shown sig kept, and a failed save puts back the list the file
// still holds.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/collection_change.h"
#include "core/shared_state.h"
#include "platform/io_error.h"

namespace tessivo {

// Where a record sits, to find it again in a list loaded anew.
struct SigPlace {
  std::string Text;
  std::size_t Position = 0;  // from 0
  bool IsSig = false;        // false for the "No sigs" placeholder or no record
  std::size_t Copies = 0;    // the records of the list holding the same text, this one included
  // The texts of its neighbours; none at an end of the list.
  std::optional<std::string> Before;
  std::optional<std::string> After;
};

SigPlace PlaceOf(const SigList& list, const TSigRecord* record);

// The record of list holding the place's text: of several, the nearest to its
// position that still has one of its old neighbours, else the nearest; none
// when no record holds it. When the list holds fewer copies of the text than
// the place's list did, another writer deleted one, perhaps this very one:
// then a copy without either old neighbour is not taken for it.
TSigRecord* FindAgain(const SigList& list, const SigPlace& place);

// Replaces the shared list by the records of SDBFile and remembers the
// version they came from. Throws IOError as LoadSigs does.
void LoadSharedSigs(SharedState& state);

// When the SigsDB file is no longer the version the list came from, or the
// change logs hold events the list does not, loads it again: the shown sig stays current and shown when the file still
// holds it, otherwise the first sig is shown. A file that is gone for the moment (a sync tool between deleting and
// writing it) is left until it is back. Returns whether the list was loaded again.
bool FollowDiskChanges(SharedState& state);

// How long a writer keeps its list of the collection: the window between
// changes, tessivo-cli for one change only.
enum class ListHeld { BetweenChanges, ForThisChangeOnly };

// One edit of the shared list, applied once the list holds the file as it is
// now. changed tells that the list was loaded again for that (another writer
// changed the file since the last load or save). Returns false when it finds
// nothing to do; nothing is saved then.
using ListEdit = std::function<bool(SharedState& state, bool changed)>;

// Changes the SigsDB file through the one transaction (core/collection_change),
// with the list held in state as the way to the file: under the lock, a
// changed file is loaded again first (the shown sig kept current when the
// file still holds it), then the edit is applied and the list saved whole.
// A failed save puts back the
// list the file still holds, with the shown sig current, and throws on; a
// save whose sync to disk failed keeps the change and tells it in the result.
// Throws IOError when no file is bound.
ChangeResult ChangeSharedSigs(SharedState& state, bool adds, ListHeld held, const ListEdit& edit);

}  // namespace tessivo
