// Adding and deleting sigs from the main window.

#include "app/main_window.h"
#include "core/sig_edit.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/busy_work.h"
#include "dialogs/edit_result_box.h"
#include "platform/handler_guard.h"

namespace tessivo {

// The list is untouched until OK/Add; showing the dialog again while it is
// open only brings it to the front, with what is typed in it.
void TTessivoMain::AddClick() { app_.Forms.AddSigDialog->ShowModeless(); }

void TTessivoMain::DeleteClick() {
  Guarded(app_.Ui, [this] {
    const std::optional<SigPlace> asked = SigToDelete(app_.State);
    if (!asked) return;
    if (app_.Ui.MessageBox(kDeleteQuestion, BoxKind::Confirmation, BoxButtons::YesNoCancel) != BoxAnswer::Yes) return;
    EditResult result;
    if (!RunCancellableChange(app_, this, [this, &asked, &result] { result = DeleteSig(app_.State, *asked); })) return;
    TellEditResult(app_.Ui, result);
  });
  Refresh();
}

}  // namespace tessivo
