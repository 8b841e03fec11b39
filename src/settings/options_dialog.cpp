/*
 * Names and titles the options dialog, and runs it modally for a first start.
 */
#include "settings/options_dialog.h"

namespace tessivo {

TFileOptions::TFileOptions(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("FileOptions"));
  setWindowTitle(QStringLiteral("Options"));
}

void TFileOptions::RunFirstStart() {
  hide();
  exec();
}

}  // namespace tessivo
