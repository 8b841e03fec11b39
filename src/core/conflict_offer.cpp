#include "core/conflict_offer.h"

#include <algorithm>
#include <utility>

#include "store/conflict_copies.h"

namespace tessivo {

ConflictOffer ConflictCopiesToOffer(const SharedState& state, std::vector<std::string>& told) {
  if (!state.sigs.SDBFile || state.sigs.SDBFile->empty()) return {};
  const std::string& collection = *state.sigs.SDBFile;
  std::vector<std::string> copies = FindConflictCopies(collection);
  const bool fresh = std::any_of(copies.begin(), copies.end(), [&told](const std::string& copy) {
    return std::find(told.begin(), told.end(), copy) == told.end();
  });
  told = copies;
  if (!fresh) return {collection, {}};
  return {collection, std::move(copies)};
}

void MergeConflictCopies(SharedState& state, const ConflictOffer& offer, std::vector<MergeOutcome>& merged,
                         CopyOwner owner, std::vector<std::string>* othersCopies) {
  // The copies of a collection the settings no longer name are merged into its file alone.
  const bool intoShared = state.sigs.SDBFile == offer.collection;
  SharedState other;
  other.sigs.SDBFile = offer.collection;
  other.lockWait = state.lockWait;
  other.lockStop = state.lockStop;
  SharedState& into = intoShared ? state : other;
  const ListHeld held = intoShared ? ListHeld::BetweenChanges : ListHeld::ForThisChangeOnly;
  for (const std::string& copy : offer.copies) {
    try {
      merged.push_back(MergeConflictCopy(into, held, copy, owner));
    } catch (const CopyOfAnotherUser& refused) {
      if (othersCopies == nullptr) throw;
      othersCopies->push_back(refused.Copy());
    }
  }
}

}  // namespace tessivo
