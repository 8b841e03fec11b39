#pragma once
// Adding and deleting sigs on the shared state: what OK/Add, Cancel and
// Delete do once the window has handed over the typed text, and what
// tessivo-cli's add and delete do. Both changes rewrite the SigsDB file at once
// through the one transaction (core/collection_change), applied to the file
// as it is on disk then: when another writer changed it since it was loaded,
// it is loaded again first. A failed save changes nothing: the file keeps its
// bytes and the list, the count and the view stay as they were.
//
// The commands ask the user nothing: they update the shared state and its
// view and return what happened; the window shows its boxes, tessivo-cli its
// messages.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "core/sig_sync.h"
#include "platform/io_error.h"

namespace tessivo {

inline constexpr const char* kDeleteQuestion = "Delete this sig\rAre you sure?";
inline constexpr const char* kAlreadyDeletedText = "This sig has already been deleted by another program.";

enum class EditOutcome {
  Saved,
  SavedNotYetOnDisk,  // the change is in the file, but its sync to disk failed
  NoCollection,       // before any collection was loaded there is nothing to add to
  AlreadyDeleted,     // another writer deleted the sig meanwhile; nothing changed
};

struct EditResult {
  EditOutcome Outcome = EditOutcome::Saved;
  std::optional<IOError> NotYetOnDisk;  // with SavedNotYetOnDisk: the error that tells it

  bool Changed() const { return Outcome == EditOutcome::Saved || Outcome == EditOutcome::SavedNotYetOnDisk; }
};

// What a change through the transaction came to: not saved means the edit
// found nothing to do, which for an add or a delete is a sig deleted meanwhile.
EditResult EditResultOf(ChangeResult change);

// The text a new sig keeps of what was typed (UTF-8, lines ended by CR LF):
// without NUL and byte 26, which the SigsDB file cannot hold inside a sig (a NUL
// would end the record, a byte 26 the whole database), then cut to at most
// 1199 bytes without splitting a UTF-8 character.
std::string NewSigText(std::string_view typed);

// Finds a record in the list as the file holds it now; none when it is gone.
using FindSig = std::function<TSigRecord*(SigList& list)>;

// OK/Add: stores the text after CurrentSig (or as the only sig of an empty
// database), saves, counts it and shows the first sig again. When another
// writer changed the file meanwhile, the sig goes after the one the user was
// looking at, or last when that one is gone. Before any database has been
// loaded there is nothing to add to (NoCollection) and nothing changes.
// Throws IOError (AppError when another writer holds the lock for too long)
// when the save fails; nothing has changed then, so trying again stores the
// sig once.
EditResult AddSig(SharedState& state, std::string_view typed);

// Cancel: the memo shows CurrentSig again (it may have moved while the dialog
// was open); before any database has been loaded it is left as it is.
void ShowCurrentAgain(SharedState& state);

// Delete, first step: the sig to ask about (kDeleteQuestion), or none when
// there is no sig; then nothing is asked and nothing changes.
std::optional<SigPlace> SigToDelete(const SharedState& state);

// Delete: removes the record that which finds in the file as it is now,
// shows the new current record, disables Delete, Choose and Random when the
// list became empty, and saves. When which finds none (another writer
// deleted it meanwhile), deletes nothing: AlreadyDeleted. Throws IOError when
// the save fails; the sig then stays in the list and on screen.
EditResult DeleteSig(SharedState& state, ListHeld held, const FindSig& which);

// Delete after a Yes to the question about asked: the window's own list.
EditResult DeleteSig(SharedState& state, const SigPlace& asked);

}  // namespace tessivo
