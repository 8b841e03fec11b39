#include "core/sig_sync.h"

#include "core/main_commands.h"
#include "platform/io_error.h"
#include "store/change_recording.h"
#include "store/sigsdb_version.h"

namespace tessivo {
namespace {

const std::string& BoundPath(const SharedState& state) {
  if (!state.Sigs.SDBFile) throw IOError(iocode::FileNotAssigned);
  return *state.Sigs.SDBFile;
}

// Shows record as the navigation commands would have left it.
void ShowInPlace(SharedState& state, TSigRecord& record) {
  SigDisplay(state);  // the command states of a loaded list
  ShowWithNavigation(state, record);
}

void ReloadKeepingPlace(SharedState& state) {
  const SigPlace shown = PlaceOf(state.Sigs, state.Sigs.CurrentSig);
  try {
    LoadSharedSigs(state);
  } catch (...) {
    SigDisplay(state);  // the window goes on showing a record the commands act on
    throw;
  }
  if (TSigRecord* again = FindAgain(state.Sigs, shown)) {
    ShowInPlace(state, *again);
  } else {
    SigDisplay(state);
  }
}

std::optional<std::string_view> TextOf(const TSigRecord* record) {
  if (record == nullptr) return std::nullopt;
  return record->Text;
}

// After a failed save the file keeps its bytes, which are the list as it was
// before the change: the list becomes that again, with the record at place current.
void RestoreFromDisk(SharedState& state, const SigPlace& place) {
  try {
    LoadSharedSigs(state);
    if (TSigRecord* again = FindAgain(state.Sigs, place)) state.Sigs.CurrentSig = again;
  } catch (const IOError&) {
    // The save's own error is the one to report; the list stays marked as read incompletely.
  }
}

// Saves the list; a failed save puts back what the file still holds.
EditApplied SaveOrRestore(SharedState& state, const std::string& path, const SigPlace& place) {
  EditApplied applied;
  try {
    applied.Written = SaveSigs(state.Sigs);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) {
      RestoreFromDisk(state, place);
      throw;
    }
    applied.NotYetOnDisk = e;  // the change is in the file: the list is what it holds
    applied.Written = ReadSigsDBVersion(path);
  } catch (...) {
    RestoreFromDisk(state, place);
    throw;
  }
  applied.Saved = true;
  return applied;
}

// The shared list as the way of an edit to the file.
class SharedListWay final : public EditWay {
 public:
  SharedListWay(SharedState& state, bool adds, bool holdsList, const ListEdit& edit)
      : state_(state), adds_(adds), holdsList_(holdsList), edit_(edit) {}

  bool Adds() const override { return adds_; }
  bool HoldsList() const override { return holdsList_; }

  EditApplied Apply(const std::string& path, bool changed, const SigsDBVersion& now) override {
    const SigPlace shown = PlaceOf(state_.Sigs, state_.Sigs.CurrentSig);
    if (!now.Exists) {
      FreeSigs(state_.Sigs);  // an empty collection: the save creates its file
    } else if (changed || state_.Sigs.ReadIncompletely) {
      ReloadKeepingPlace(state_);
      changed = true;
    }
    if (!edit_(state_, changed)) return {};
    return SaveOrRestore(state_, path, shown);
  }

 private:
  SharedState& state_;
  bool adds_;
  bool holdsList_;
  const ListEdit& edit_;
};

}  // namespace

SigPlace PlaceOf(const SigList& list, const TSigRecord* record) {
  if (record == nullptr) return {};
  SigPlace place;
  std::size_t position = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r->Text != record->Text) continue;
    ++place.Copies;
    if (r != record) continue;
    place.Text = r->Text;
    place.Position = position;
    place.IsSig = true;
    if (r->Prev != nullptr) place.Before = std::string(r->Prev->Text);
    if (r->Next) place.After = std::string(r->Next->Text);
  }
  return place.IsSig ? place : SigPlace{};
}

TSigRecord* FindAgain(const SigList& list, const SigPlace& place) {
  if (!place.IsSig) return nullptr;
  TSigRecord* nearest = nullptr;
  TSigRecord* nearestInItsPlace = nullptr;  // with one of its old neighbours
  std::size_t nearestDistance = 0;
  std::size_t nearestInItsPlaceDistance = 0;
  std::size_t copies = 0;
  std::size_t position = 0;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r->Text != place.Text) continue;
    ++copies;
    const std::size_t distance = position > place.Position ? position - place.Position : place.Position - position;
    if (nearest == nullptr || distance < nearestDistance) nearest = r, nearestDistance = distance;
    const bool inItsPlace = TextOf(r->Prev) == place.Before || TextOf(r->Next.get()) == place.After;
    if (inItsPlace && (nearestInItsPlace == nullptr || distance < nearestInItsPlaceDistance))
      nearestInItsPlace = r, nearestInItsPlaceDistance = distance;
  }
  if (nearestInItsPlace != nullptr) return nearestInItsPlace;
  return copies >= place.Copies ? nearest : nullptr;
}

void LoadSharedSigs(SharedState& state) {
  FreeSigs(state.Sigs);
  state.SigsVersion = {};
  const std::string& path = BoundPath(state);
  SigsDBVersion version;
  // Taken before the bytes are read, so a change in between shows as a change
  // later; the hash is of the bytes the list was made from.
  try {
    version = StatSigsDBVersion(path);
  } catch (const IOError&) {
    // LoadSigs meets the same fault and reports it.
  }
  LoadSigs(state.Sigs, state.ReportReadFailure);
  version.Hash = state.Sigs.LoadedHash;
  RememberVersion(state.SigsVersion, version);
}

bool FollowDiskChanges(SharedState& state) {
  if (!state.Sigs.SDBFile) return false;
  SigsDBVersion now;
  if (!ChangedSince(*state.Sigs.SDBFile, state.SigsVersion, now)) {
    RememberVersion(state.SigsVersion, now);  // its stamps may have settled since
    if (!LogsHoldMoreThan(state.Sigs)) return false;
  }
  if (!now.Exists) return false;
  ReloadKeepingPlace(state);
  return true;
}

ChangeResult ChangeSharedSigs(SharedState& state, bool adds, ListHeld held, const ListEdit& edit) {
  SharedListWay way(state, adds, held == ListHeld::BetweenChanges, edit);
  return ChangeCollection(BoundPath(state), state.LockWait, state.SigsVersion, way, state.LockStop);
}

}  // namespace tessivo
