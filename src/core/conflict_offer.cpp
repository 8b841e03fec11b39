/*
 * Decides which conflict copies to offer and merges an accepted offer copy by copy. The offer
 * carries its collection's path, so that a change of SDBFile between offer and merge cannot send
 * the copies into another collection.
 */
#include "core/conflict_offer.h"

#include <algorithm>
#include <utility>

#include "store/conflict_copies.h"

namespace tessivo {

ConflictOffer ConflictCopiesToOffer(const SharedState& state, std::vector<std::string>& told) {
  if (!state.Sigs.SDBFile || state.Sigs.SDBFile->empty()) return {};
  const std::string& collection = *state.Sigs.SDBFile;
  std::vector<std::string> copies = FindConflictCopies(collection);
  const bool fresh = std::any_of(copies.begin(), copies.end(), [&told](const std::string& copy) {
    return std::find(told.begin(), told.end(), copy) == told.end();
  });
  // Replaced, not extended: a copy missing at this call counts as new if it is back at a later
  // one.
  told = copies;
  if (!fresh) return {collection, {}};
  return {collection, std::move(copies)};
}

void MergeConflictCopies(SharedState& state, const ConflictOffer& offer, std::vector<MergeOutcome>& merged,
                         CopyOwner owner, std::vector<std::string>* othersCopies) {
  // The copies of a collection the settings no longer name are merged into its file alone.
  const bool intoShared = state.Sigs.SDBFile == offer.Collection;
  // Lives for this call only, with the caller's lock wait and stop; the shared list stays
  // untouched.
  SharedState other;
  other.Sigs.SDBFile = offer.Collection;
  other.LockWait = state.LockWait;
  other.LockStop = state.LockStop;
  SharedState& into = intoShared ? state : other;
  const ListHeld held = intoShared ? ListHeld::BetweenChanges : ListHeld::ForThisChangeOnly;
  for (const std::string& copy : offer.Copies) {
    try {
      merged.push_back(MergeConflictCopy(into, held, copy, owner));
    } catch (const CopyOfAnotherUser& refused) {
      if (othersCopies == nullptr) throw;
      othersCopies->push_back(refused.Copy());
    }
  }
}

}  // namespace tessivo
