/*
 * Turns the outcome of an edit into at most one box and passes on whether the edit changed
 * anything.
 */
#include "dialogs/edit_result_box.h"

#include "core/send_sig.h"

namespace tessivo {

bool TellEditResult(UiPlatform& ui, const EditResult& result) {
  switch (result.Outcome) {
    case EditOutcome::Saved: break;
    // Needs NotYetOnDisk set: its text is what the box shows.
    case EditOutcome::SavedNotYetOnDisk: ui.ErrorBox(result.NotYetOnDisk->what()); break;
    case EditOutcome::NoCollection: ui.MessageBox(kNoSigsDBText, BoxKind::Information, BoxButtons::Ok); break;
    case EditOutcome::AlreadyDeleted: ui.MessageBox(kAlreadyDeletedText, BoxKind::Information, BoxButtons::Ok); break;
  }
  return result.Changed();
}

}  // namespace tessivo
