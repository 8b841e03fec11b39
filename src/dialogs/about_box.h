#pragma once

#include <QDialog>

#include "app/app_context.h"

namespace tessivo {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(AppContext& app);

 private:
  AppContext& app_;
};

}  // namespace tessivo
