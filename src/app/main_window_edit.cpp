// Adding and deleting sigs from the main window.

#include "app/main_window.h"
#include "core/sig_edit.h"
#include "dialogs/add_sig_dialog.h"
#include "platform/handler_guard.h"

namespace tessivo {

// The list is untouched until OK/Add; showing the dialog again while it is
// open only empties it and brings it to the front.
void TTessivoMain::AddClick() {
  TAddSigDialog& dialog = *app_.forms.AddSigDialog;
  dialog.Addsigmemo->clear();
  dialog.ShowModeless();
}

void TTessivoMain::DeleteClick() {
  Guarded(app_.ui, [this] { DeleteSig(app_.state, app_.ui); });
  Refresh();
}

}  // namespace tessivo
