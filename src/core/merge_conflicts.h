#pragma once
// Merging a conflict copy that a sync engine left beside the collection, then
// moving it to the desktop's trash. The change logs already tell what every
// machine that keeps them did, so a copy adds only what no log names: the
// sigs a program without logs added there (an old version restored by hand,
// another machine without logs). A merge never deletes a sig, and merging the
// same copy twice brings in nothing the second time.

#include <optional>
#include <string>

#include "core/shared_state.h"
#include "core/sig_sync.h"
#include "platform/io_error.h"

namespace tessivo {

// Whether a copy that is not the user's own file may be merged.
enum class CopyOwner { MustBeMine, AnyoneWillDo };

// The refusal of a copy that belongs to another user, which only the user's
// word (tessivo-cli merge --force, the window's question) lets in.
class CopyOfAnotherUser : public AppError {
 public:
  CopyOfAnotherUser(const std::string& copy, const std::string& text) : AppError(text), copy_(copy) {}
  const std::string& Copy() const { return copy_; }

 private:
  std::string copy_;
};

struct MergeOutcome {
  std::string Copy;           // the conflict copy merged
  std::string TrashedAs;      // where it is now
  std::size_t BroughtIn = 0;  // sigs of the copy added to the collection
  std::size_t SigCount = 0;   // of the merged collection
  // The copy is a SigsDB file a machine with change logs wrote: its changes were in the logs already.
  bool Described = false;
  // The merged collection is in place but could not be synced to disk.
  std::optional<IOError> NotYetOnDisk;
};

// Merges the conflict copy at copyPath into the collection of state's list
// as one change of the collection (core/collection_change: under its lock,
// waiting as state says, the list held as the window holds it or for this
// change only), then moves the copy to the trash. The shown sig stays
// current. Refuses (AppError, nothing changed) a copy that is the collection
// itself, a symlink, not a regular file, or, unless owner says AnyoneWillDo,
// another user's file (CopyOfAnotherUser). Throws as ChangeSharedSigs does when the files cannot
// be read or the collection cannot be saved, the collection and the copy then
// untouched; and AppError when only the move to the trash failed, the merge
// then saved (merging the copy again changes nothing).
MergeOutcome MergeConflictCopy(SharedState& state, ListHeld held, const std::string& copyPath,
                               CopyOwner owner = CopyOwner::MustBeMine);

// Brings the SigsDB file of state's list up to date with every change the
// logs hold (the other machines' changes that came in since it was written),
// as one change of the collection. Returns the sigs it now holds when it was
// written, none when it was up to date. Throws as ChangeSharedSigs does.
std::optional<std::size_t> CatchUpCollection(SharedState& state, ListHeld held);

// One line about an outcome, for the user: what came in.
std::string MergeSummary(const MergeOutcome& outcome);

}  // namespace tessivo
