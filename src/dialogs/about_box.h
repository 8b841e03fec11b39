#pragma once
// The About box: the program's name, version and rights notice, and a link
// to its home page that opens in the web browser. Modeless; holds no state.

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "dialogs/app_context.h"

namespace tessivo {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(AppContext& app);

  void OKButtonClick();
  void LinkClick();

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Link = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace tessivo
