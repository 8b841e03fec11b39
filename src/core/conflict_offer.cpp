/*
 * Finds the conflict copies worth offering and merges those of an offer in turn, stopping at the
 * first failure. The offer carries its collection path, so the merge goes there even when SDBFile
 * names another by then.
 */
#include "core/conflict_offer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/sig_sync.h"
#include "store/conflict_copies.h"

namespace tessivo {

ConflictOffer ConflictCopiesToOffer(const SharedState& state, std::vector<std::string>& told) {
  if (!state.sigs.SDBFile || state.sigs.SDBFile->empty()) return {};
  const std::string& collection = *state.sigs.SDBFile;
  std::vector<std::string> copies = FindConflictCopies(collection);
  const bool fresh = std::any_of(copies.begin(), copies.end(), [&told](const std::string& copy) {
    return std::find(told.begin(), told.end(), copy) == told.end();
  });
  // Replaced, not extended: a copy that vanished is forgotten, and counts as fresh if it returns.
  told = copies;
  if (!fresh) return {collection, {}};
  return {collection, std::move(copies)};
}

void MergeConflictCopies(SharedState& state, const ConflictOffer& offer, std::vector<MergeOutcome>& merged) {
  std::exception_ptr failure;
  for (const std::string& copy : offer.copies) {
    try {
      merged.push_back(MergeConflictCopy(offer.collection, copy, state.lockWait));
    } catch (...) {
      failure = std::current_exception();
      break;
    }
  }
  // Runs after a failure too, so that the list shows the copies merged before it.
  if (!merged.empty() && state.sigs.SDBFile == offer.collection) FollowDiskChanges(state);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tessivo
