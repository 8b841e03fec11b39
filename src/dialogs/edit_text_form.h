#pragma once

#include <QDialog>

#include "app/app_context.h"

namespace tessivo {

class TEditTextForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditTextForm(AppContext& app);

 private:
  AppContext& app_;
};

}  // namespace tessivo
