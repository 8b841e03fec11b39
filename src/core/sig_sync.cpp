#include "core/sig_sync.h"

#include "core/main_commands.h"
#include "platform/io_error.h"
#include "store/sdb_version.h"

namespace tessivo {
namespace {

const std::string& BoundPath(const SharedState& state) {
  if (!state.sigs.SDBFile) throw IOError(iocode::FileNotAssigned);
  return *state.sigs.SDBFile;
}

// Shows record as the navigation commands would have left it.
void ShowInPlace(SharedState& state, TSigRecord& record) {
  SigDisplay(state);  // the command states of a loaded list
  ShowWithNavigation(state, record);
}

void ReloadKeepingPlace(SharedState& state) {
  const SigPlace shown = PlaceOf(state.sigs, state.sigs.CurrentSig);
  try {
    LoadSharedSigs(state);
  } catch (...) {
    SigDisplay(state);  // the window goes on showing a record the commands act on
    throw;
  }
  if (TSigRecord* again = FindAgain(state.sigs, shown)) {
    ShowInPlace(state, *again);
  } else {
    SigDisplay(state);
  }
}

std::optional<std::string_view> TextOf(const TSigRecord* record) {
  if (record == nullptr) return std::nullopt;
  return record->Text;
}

void RememberWrittenVersion(SharedState& state, const std::string& path) {
  try {
    state.sigsVersion = ReadSdbVersion(path);
  } catch (const IOError&) {
    state.sigsVersion = {};  // unknown: the next look loads the file again
  }
}

// After a failed save the file keeps its bytes, which are the list as it was
// before the change: the list becomes that again, with the record at place current.
void RestoreFromDisk(SharedState& state, const SigPlace& place) {
  FreeSigs(state.sigs);
  try {
    LoadSigs(state.sigs, state.reportReadFailure);
    if (TSigRecord* again = FindAgain(state.sigs, place)) state.sigs.CurrentSig = again;
  } catch (const IOError&) {
    // The save's own error is the one to report; the list stays marked as read incompletely.
  }
}

}  // namespace

SigPlace PlaceOf(const SigList& list, const TSigRecord* record) {
  if (record == nullptr) return {};
  SigPlace place;
  std::size_t position = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r->Text != record->Text) continue;
    ++place.copies;
    if (r != record) continue;
    place.text = r->Text;
    place.position = position;
    place.isSig = true;
    if (r->Prev != nullptr) place.before = std::string(r->Prev->Text);
    if (r->Next) place.after = std::string(r->Next->Text);
  }
  return place.isSig ? place : SigPlace{};
}

TSigRecord* FindAgain(const SigList& list, const SigPlace& place) {
  if (!place.isSig) return nullptr;
  TSigRecord* nearest = nullptr;
  TSigRecord* nearestInItsPlace = nullptr;  // with one of its old neighbours
  std::size_t nearestDistance = 0;
  std::size_t nearestInItsPlaceDistance = 0;
  std::size_t copies = 0;
  std::size_t position = 0;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r->Text != place.text) continue;
    ++copies;
    const std::size_t distance = position > place.position ? position - place.position : place.position - position;
    if (nearest == nullptr || distance < nearestDistance) nearest = r, nearestDistance = distance;
    const bool inItsPlace = TextOf(r->Prev) == place.before || TextOf(r->Next.get()) == place.after;
    if (inItsPlace && (nearestInItsPlace == nullptr || distance < nearestInItsPlaceDistance))
      nearestInItsPlace = r, nearestInItsPlaceDistance = distance;
  }
  if (nearestInItsPlace != nullptr) return nearestInItsPlace;
  return copies >= place.copies ? nearest : nullptr;
}

SdbLock LockSharedSigs(const SharedState& state) { return SdbLock(BoundPath(state), state.lockWait); }

void LoadSharedSigs(SharedState& state) {
  FreeSigs(state.sigs);
  state.sigsVersion = {};
  SdbVersion version;
  // Taken before the bytes are read, so a change in between shows as a change
  // later; the hash is of the bytes the list was made from.
  try {
    version = StatSdbVersion(BoundPath(state));
  } catch (const IOError&) {
    // LoadSigs meets the same fault and reports it.
  }
  LoadSigs(state.sigs, state.reportReadFailure);
  version.hash = HashSdbBytes(state.sigs.Arena.bytes.view());
  state.sigsVersion = version;
}

bool FollowDiskChanges(SharedState& state) {
  if (!state.sigs.SDBFile) return false;
  const SdbVersion now = ReadSdbVersion(*state.sigs.SDBFile);
  if (!now.exists || now == state.sigsVersion) return false;
  ReloadKeepingPlace(state);
  return true;
}

void CatchUpWithDisk(SharedState& state) {
  const std::string& path = BoundPath(state);
  const SdbVersion now = ReadSdbVersion(path);
  if (!now.exists) throw IOError(iocode::FileNotFound, path);
  if (now != state.sigsVersion || state.sigs.ReadIncompletely) ReloadKeepingPlace(state);
}

std::optional<IOError> SaveOrRestore(SharedState& state, const SigPlace& place) {
  const std::string& path = BoundPath(state);
  try {
    SaveSigs(state.sigs);
  } catch (const IOError& e) {
    if (e.code() == iocode::NotYetOnDisk) {
      RememberWrittenVersion(state, path);  // the change is in the file: the list is what it holds
      return e;
    }
    RestoreFromDisk(state, place);
    throw;
  } catch (...) {
    RestoreFromDisk(state, place);
    throw;
  }
  RememberWrittenVersion(state, path);
  return std::nullopt;
}

}  // namespace tessivo
