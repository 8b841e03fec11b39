// Opening the Find dialog and the About box from the main window. Both are
// modeless: shown and brought to the front, and a second opening while one
// is open only brings it forward.

#include "app/main_window.h"
#include "dialogs/about_box.h"
#include "dialogs/find_dialog.h"

namespace tessivo {
namespace {

void ShowInFront(QWidget& form) {
  form.show();
  form.raise();
  form.activateWindow();
}

}  // namespace

void TTessivoMain::SBFindClick() { ShowInFront(*app_.Forms.Find); }

void TTessivoMain::EditFindClick() { SBFindClick(); }

void TTessivoMain::AboutClick() { ShowInFront(*app_.Forms.AboutBox); }

}  // namespace tessivo
