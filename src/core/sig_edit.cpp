/*
 * Turns an add or a delete into a small edit of the list and runs it through ChangeSharedSigs,
 * which may load the list again before the edit and saves after it. A reload replaces the records,
 * so a sig is remembered across it as a SigPlace, not a pointer, and looked up afresh inside the
 * edit. The view steps here follow the change, so a throw skips them.
 */
#include "core/sig_edit.h"

#include <algorithm>

#include "core/main_commands.h"
#include "platform/text_encoding.h"
#include "store/fortune_import.h"

namespace tessivo {

std::string NewSigText(std::string_view typed) { return FitNewSigText(typed).Text; }

EditResult EditResultOf(ChangeResult change) {
  if (!change.Saved) return {EditOutcome::AlreadyDeleted, std::nullopt};
  if (change.NotYetOnDisk) return {EditOutcome::SavedNotYetOnDisk, std::move(change.NotYetOnDisk)};
  return {};
}

EditResult AddSig(SharedState& state, std::string_view typed) {
  SigList& list = state.Sigs;
  if (list.CurrentSig == nullptr) return {EditOutcome::NoCollection, std::nullopt};
  const SigPlace shown = PlaceOf(list, list.CurrentSig);
  const ListEdit insert = [&](SharedState& st, bool reloaded) {
    // Another writer changed the file: the sig goes after the one the user was looking at, or last when it is gone.
    if (reloaded) {
      TSigRecord* after = FindAgain(st.Sigs, shown);
      // With A, B, C loaded and B shown, a file that now holds A, C gives no match for B, so the
      // new sig goes after C. When the file holds no sig at all, CurrentSig stays as the reload
      // left it.
      if (after == nullptr) after = LastSig(st.Sigs);
      if (after != nullptr) st.Sigs.CurrentSig = after;
    }
    InsertAfterCurrent(st.Sigs, NewSigText(typed));
    return true;
  };
  EditResult result = EditResultOf(ChangeSharedSigs(state, true, ListHeld::BetweenChanges, insert));
  SigDisplay(state);
  return result;
}

void ShowCurrentAgain(SharedState& state) {
  if (state.Sigs.CurrentSig != nullptr) ShowSig(state, *state.Sigs.CurrentSig);
}

std::optional<SigPlace> SigToDelete(const SharedState& state) {
  if (!state.Sigs.FirstSig) return std::nullopt;
  return PlaceOf(state.Sigs, state.Sigs.CurrentSig);
}

EditResult DeleteSig(SharedState& state, ListHeld held, const FindSig& which) {
  std::optional<DeleteCase> deleted;
  const ListEdit remove = [&](SharedState& st, bool) {
    TSigRecord* doomed = which(st.Sigs);
    if (doomed == nullptr) return false;
    st.Sigs.CurrentSig = doomed;
    deleted = DeleteCurrent(st.Sigs);
    return true;
  };
  EditResult result = EditResultOf(ChangeSharedSigs(state, false, held, remove));
  // deleted is filled only when remove returned true, so this return has to stay ahead of the
  // dereference below.
  if (!result.Changed()) return result;
  if (*deleted == DeleteCase::Only) {
    for (SigCommand c : {SigCommand::Delete, SigCommand::Choose, SigCommand::Random}) state.View.Disable(c);
  }
  // Relies on DeleteCurrent leaving a current record even when the only sig was removed.
  ShowSig(state, *state.Sigs.CurrentSig);
  return result;
}

EditResult DeleteSig(SharedState& state, const SigPlace& asked) {
  return DeleteSig(state, ListHeld::BetweenChanges, [&asked](SigList& list) { return FindAgain(list, asked); });
}

}  // namespace tessivo
