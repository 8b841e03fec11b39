#pragma once

#include <QDialog>

#include "app/app_context.h"

namespace tessivo {

class TFind : public QDialog {
  Q_OBJECT

 public:
  explicit TFind(AppContext& app);

 private:
  AppContext& app_;
};

}  // namespace tessivo
