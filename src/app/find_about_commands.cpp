// Opening the Find dialog and the About box from the main window.

#include "app/main_window.h"
#include "dialogs/about_box.h"
#include "dialogs/find_dialog.h"

namespace tessivo {

void TTessivoMain::SBFindClick() {
  app_.forms.Find->show();
  app_.forms.Find->raise();
}

void TTessivoMain::EditFindClick() { SBFindClick(); }

void TTessivoMain::AboutClick() {
  app_.forms.AboutBox->show();
  app_.forms.AboutBox->raise();
}

}  // namespace tessivo
