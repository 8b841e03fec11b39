// Opening the Options dialog from the main window.

#include "app/main_window.h"
#include "dialogs/options_dialog.h"
#include "platform/handler_guard.h"

namespace tessivo {

// Modeless; when the dialog is open already it is filled again and comes to
// the front, so a path browsed but not confirmed gives way to the setting.
void TTessivoMain::OptionsClick() {
  TFileOptions& options = *app_.Forms.FileOptions;
  Guarded(app_.Ui, [&options] { options.FillFromSettings(); });
  options.show();
  options.raise();
  options.activateWindow();
}

}  // namespace tessivo
