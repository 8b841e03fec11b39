#pragma once
// Merging a conflict copy that a sync engine left beside the collection into
// the collection, then moving it to the desktop's trash.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "store/conflict_copies.h"
#include "store/sdb_lock.h"

namespace tessivo {

struct MergeOutcome {
  std::string copy;            // the conflict copy merged
  std::string trashedAs;       // where it is now
  bool baseFound = false;      // false: merged as a union, so a sig deleted on one side is back
  std::size_t broughtIn = 0;   // sigs of the copy added to the collection
  std::size_t removed = 0;     // sigs of the collection left out, deleted on the other side
  std::size_t addedHere = 0;   // since the base, in the collection
  std::size_t addedThere = 0;  // since the base, in the copy
  std::size_t deleted = 0;     // since the base, on either side
  std::size_t sigCount = 0;    // of the merged collection
  // The merged collection is in place but could not be synced to disk.
  std::optional<IOError> notYetOnDisk;
};

// Merges the conflict copy at copyPath into the collection at
// collectionPath, against the version both last had when this machine kept
// it, under the collection's lock, and moves the copy to the trash. Throws
// IOError or AppError (SdbLockBusy too) when the files cannot be read or the
// collection cannot be saved, the collection and the copy then untouched; and
// AppError when only the move to the trash failed, the merge then saved.
MergeOutcome MergeConflictCopy(const std::string& collectionPath, const std::string& copyPath,
                               std::chrono::milliseconds lockWait = SdbLock::kDefaultWait);

// One line about an outcome, for the user: what came in and went out.
std::string MergeSummary(const MergeOutcome& outcome);

// The warning given with an outcome merged without a base.
std::string NoBaseWarning(const MergeOutcome& outcome);

}  // namespace tessivo
