#include "dialogs/add_sig_dialog.h"

namespace tessivo {

TAddSigDialog::TAddSigDialog(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("AddSigDialog"));
  setWindowTitle(QStringLiteral("Add quote"));
}

}  // namespace tessivo
