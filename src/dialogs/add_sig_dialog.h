#pragma once

#include <QDialog>

#include "app/app_context.h"

namespace tessivo {

class TAddSigDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TAddSigDialog(AppContext& app);

 private:
  AppContext& app_;
};

}  // namespace tessivo
