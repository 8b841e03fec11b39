#include "core/sig_edit.h"

#include <algorithm>
#include <optional>

#include "core/main_commands.h"
#include "core/send_sig.h"
#include "core/sig_sync.h"
#include "platform/text_encoding.h"
#include "store/fortune_import.h"

namespace tessivo {

std::string NewSigText(std::string_view typed) { return FitNewSigText(typed).text; }

namespace {

// Removes the sig at place from the file as it is now, under its lock (released
// before any box is shown, so that no other writer waits for the user). None
// when another writer deleted it already. unsynced is set when the change was
// made but could not be synced to disk.
std::optional<DeleteCase> DeleteFromDisk(SharedState& state, const SigPlace& place, std::optional<IOError>& unsynced) {
  const SdbLock lock = LockSharedSigs(state);
  CatchUpWithDisk(state);
  TSigRecord* doomed = FindAgain(state.sigs, place);
  if (doomed == nullptr) return std::nullopt;
  state.sigs.CurrentSig = doomed;
  const DeleteCase deleted = DeleteCurrent(state.sigs);
  unsynced = SaveOrRestore(state, place);
  return deleted;
}

}  // namespace

bool AddSig(SharedState& state, UiPlatform& ui, std::string_view typed) {
  SigList& list = state.sigs;
  if (list.CurrentSig == nullptr) {
    ui.MessageBox(kNoSigsDbText, BoxKind::Information, BoxButtons::Ok);
    return false;
  }
  const SdbLock lock = LockSharedSigs(state);
  const SigPlace shown = PlaceOf(list, list.CurrentSig);
  const SdbVersion loaded = state.sigsVersion;
  CatchUpWithDisk(state);
  if (state.sigsVersion != loaded) {
    // Another writer changed the file: the sig goes after the one the user was looking at, or last when it is gone.
    TSigRecord* after = FindAgain(list, shown);
    if (after == nullptr) after = LastSig(list);
    if (after != nullptr) list.CurrentSig = after;
  }
  InsertAfterCurrent(list, NewSigText(typed));
  const std::optional<IOError> unsynced = SaveOrRestore(state, shown);
  SigDisplay(state);
  if (unsynced) throw *unsynced;
  return true;
}

void ShowCurrentAgain(SharedState& state) {
  if (state.sigs.CurrentSig != nullptr) ShowSig(state, *state.sigs.CurrentSig);
}

void DeleteSig(SharedState& state, UiPlatform& ui) {
  SigList& list = state.sigs;
  if (!list.FirstSig) return;
  const SigPlace asked = PlaceOf(list, list.CurrentSig);
  if (ui.MessageBox(kDeleteQuestion, BoxKind::Confirmation, BoxButtons::YesNoCancel) != BoxAnswer::Yes) return;
  std::optional<IOError> unsynced;
  const std::optional<DeleteCase> deleted = DeleteFromDisk(state, asked, unsynced);
  if (!deleted) {
    ui.MessageBox(kAlreadyDeletedText, BoxKind::Information, BoxButtons::Ok);
    return;
  }
  if (*deleted == DeleteCase::Only) {
    for (SigCommand c : {SigCommand::Delete, SigCommand::Choose, SigCommand::Random}) state.view.Disable(c);
  }
  ShowSig(state, *list.CurrentSig);
  if (unsynced) throw *unsynced;
}

}  // namespace tessivo
