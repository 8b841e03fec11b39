#pragma once

#include <QDialog>

#include "app/app_context.h"

namespace tessivo {

class TFileOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TFileOptions(AppContext& app);

  // The first start without usable settings: fills the dialog from the
  // settings and shows it modally; returns when it is closed.
  void RunFirstStart();

 private:
  AppContext& app_;
};

}  // namespace tessivo
