#include "dialogs/about_box.h"

namespace tessivo {

TAboutBox::TAboutBox(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
}

}  // namespace tessivo
