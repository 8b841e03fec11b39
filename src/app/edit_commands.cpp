// Adding and deleting sigs from the main window.

#include "app/main_window.h"
#include "dialogs/add_sig_dialog.h"

namespace tessivo {

void TTessivoMain::AddClick() {
  app_.forms.AddSigDialog->show();
  app_.forms.AddSigDialog->raise();
}

void TTessivoMain::DeleteClick() {}

}  // namespace tessivo
