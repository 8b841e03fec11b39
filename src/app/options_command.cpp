// Opening the Options dialog from the main window.

#include "app/main_window.h"
#include "settings/options_dialog.h"

namespace tessivo {

void TTessivoMain::OptionsClick() {
  app_.forms.FileOptions->show();
  app_.forms.FileOptions->raise();
}

}  // namespace tessivo
