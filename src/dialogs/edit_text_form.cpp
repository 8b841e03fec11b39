#include "dialogs/edit_text_form.h"

namespace tessivo {

TEditTextForm::TEditTextForm(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("EditTextForm"));
  setWindowTitle(QStringLiteral("Edit e-mail info text"));
}

}  // namespace tessivo
