#pragma once
// The conflict copies a sync engine left beside the shared collection: which
// of them to offer to merge, and the merge itself. The core asks nothing and
// shows nothing; the window words the offer and what the merge did.

#include <string>
#include <vector>

#include "core/merge_conflicts.h"
#include "core/shared_state.h"

namespace tessivo {

struct ConflictOffer {
  std::string Collection;           // the collection they are copies of
  std::vector<std::string> Copies;  // none: nothing to offer
};

// What to offer to merge: every conflict copy of the shared collection when
// one of them is not among told (the copies offered before), no copy
// otherwise. told becomes every copy there is now, so a copy is offered once
// and the offer comes again only with a copy that appears later.
ConflictOffer ConflictCopiesToOffer(const SharedState& state, std::vector<std::string>& told);

// Merges each copy of the offer into its collection (MergeConflictCopy): the
// shared list when that collection is still the shared one. merged gets the
// outcome of each copy as it is merged, so that after a failure it still
// tells what was done: throws as MergeConflictCopy does, the copies merged
// before staying merged. With othersCopies, a copy of another user is not a
// failure but left as it is and noted there, for the user to be asked; owner
// AnyoneWillDo merges such copies too.
void MergeConflictCopies(SharedState& state, const ConflictOffer& offer, std::vector<MergeOutcome>& merged,
                         CopyOwner owner = CopyOwner::MustBeMine, std::vector<std::string>* othersCopies = nullptr);

}  // namespace tessivo
