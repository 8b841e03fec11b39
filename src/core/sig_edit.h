#pragma once
// Adding and deleting sigs on the shared state: what OK/Add, Cancel and
// Delete do once the window has handed over the typed text. Both changes
// rewrite the SDB file at once; a failed save ends the command where the
// list already changed, and the file keeps its previous bytes.

#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "platform/ui_platform.h"

namespace tessivo {

inline constexpr const char* kDeleteQuestion = "Delete this sig\rAre you sure?";

// The text a new sig keeps of what was typed (UTF-8, lines ended by CR LF):
// without NUL and byte 26, which the SDB file cannot hold inside a sig (a NUL
// would end the record, a byte 26 the whole database), then cut to at most
// 1199 bytes without splitting a UTF-8 character.
std::string NewSigText(std::string_view typed);

// OK/Add: stores the text after CurrentSig (or as the only sig of an empty
// database), saves, counts it and shows the first sig again. Returns whether
// the sig was stored; the dialog then closes. Before any database has been
// loaded there is nothing to add to: the information box says so and nothing
// changes. Throws IOError when the save fails: the new record then stays in
// the list, current and counted, and the view is untouched.
bool AddSig(SharedState& state, UiPlatform& ui, std::string_view typed);

// Cancel: the memo shows CurrentSig again (it may have moved while the dialog
// was open); before any database has been loaded it is left as it is.
void ShowCurrentAgain(SharedState& state);

// Delete: after a Yes to the confirmation removes CurrentSig, shows the new
// current record, disables Delete, Choose and Random when the list became
// empty, and saves. With no sig it does nothing and asks nothing. Throws
// IOError when the save fails, after the list and the view have changed.
void DeleteSig(SharedState& state, UiPlatform& ui);

}  // namespace tessivo
