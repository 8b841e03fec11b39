#include "dialogs/find_dialog.h"

namespace tessivo {

TFind::TFind(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Find"));
  setWindowTitle(QStringLiteral("Search for"));
}

}  // namespace tessivo
