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

}  // namespace

SigPlace PlaceOf(const SigList& list, const TSigRecord* record) {
  std::size_t position = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r == record) return {std::string(r->Text), position, true};
  }
  return {};
}

TSigRecord* FindAgain(const SigList& list, const SigPlace& place) {
  if (!place.isSig) return nullptr;
  TSigRecord* best = nullptr;
  std::size_t bestDistance = 0;
  std::size_t position = 0;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++position) {
    if (r->Text != place.text) continue;
    const std::size_t distance = position > place.position ? position - place.position : place.position - position;
    if (best == nullptr || distance < bestDistance) best = r, bestDistance = distance;
    if (position >= place.position) break;  // anything further is further away
  }
  return best;
}

SdbLock LockSharedSigs(const SharedState& state) { return SdbLock(BoundPath(state)); }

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

void SaveOrRestore(SharedState& state, const SigPlace& place) {
  const std::string& path = BoundPath(state);
  try {
    SaveSigs(state.sigs);
  } catch (...) {
    // The file keeps its bytes, which are the list as it was before the change.
    FreeSigs(state.sigs);
    try {
      LoadSigs(state.sigs, state.reportReadFailure);
      if (TSigRecord* again = FindAgain(state.sigs, place)) state.sigs.CurrentSig = again;
    } catch (const IOError&) {
      // The save's own error is the one to report; the list stays marked as read incompletely.
    }
    throw;
  }
  try {
    state.sigsVersion = ReadSdbVersion(path);
  } catch (const IOError&) {
    state.sigsVersion = {};  // unknown: the next look loads the file again
  }
}

}  // namespace tessivo
