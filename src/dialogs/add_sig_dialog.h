#pragma once
// The Add dialog: a memo to type a new sig into, stored after the sig the
// main window shows when OK/Add is pressed. It is modeless, so the list may
// move or change while it is open; its buttons act on the list as it stands.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/app_context.h"

namespace tessivo {

class TAddSigDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TAddSigDialog(AppContext& app);

  // Shows the dialog without blocking the main window and brings it to the
  // front; a dialog that was hidden comes up centred and empty with the focus
  // in the memo, one that is open keeps its text.
  void ShowModeless();

  void OKBtnClick();
  void CancelBtnClick();

  QPlainTextEdit* Addsigmemo = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  // Esc and the close box leave the dialog as Cancel does.
  void reject() override;

 private:
  AppContext& app_;
};

}  // namespace tessivo
