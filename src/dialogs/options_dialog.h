#pragma once
// The Options dialog: the SigsDB file, where a chosen sig goes, the sig-ID
// line and the e-mail info lines. The check boxes and radio buttons change the
// settings the moment they change; the two paths reach the settings only on OK.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "dialogs/app_context.h"
#include "platform/ui_platform.h"

namespace tessivo {

class TFileOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TFileOptions(AppContext& app);

  // Puts the settings into the controls; every check box whose state this
  // changes, and a radio button it checks, runs its click handler. Clears
  // SigsDBChanged afterwards.
  void FillFromSettings();

  // The first start without usable settings: fills the dialog from the
  // settings and shows it modally; returns when it is closed.
  void RunFirstStart();

  void OKBtnClick();
  void CancelBtnClick();
  void UseEmInfFileClick();
  void ToFileClick();
  void ClipboardClick();
  void SigIDClick();
  void BrowseSDBClick();
  void BrowseActiveClick();
  void SigsDBEditChange();
  void EditTextButtonClick();

  // Esc and the close box press Cancel.
  void reject() override;

  bool SigsDBChanged = false;

  QLabel* SigsDB = nullptr;
  QLineEdit* SigsDBEdit = nullptr;
  QPushButton* BrowseSDB = nullptr;
  QLabel* Active = nullptr;
  QRadioButton* Clipboard = nullptr;
  QRadioButton* ToFile = nullptr;
  QLineEdit* ActEdit = nullptr;
  QPushButton* BrowseActive = nullptr;
  QCheckBox* SigID = nullptr;
  QCheckBox* UseEmInfFile = nullptr;
  QPushButton* EditTextButton = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  // The file dialogs of the two Browse buttons.
  FileDialogRequest OpenSDB;
  FileDialogRequest SaveActive;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // In the modal first start OK and Cancel end the dialog before their
  // handlers run, so that it closes whatever the handler does.
  void PressButton(void (TFileOptions::*handler)(), DialogCode code);
  template <typename Handler>
  void Run(Handler&& handler);
  // A path box holds text, a path is bytes: the bytes a box was filled with
  // come back unchanged as long as its text was not edited.
  void SetPath(QLineEdit* box, std::string& filled, const std::string& path);
  std::string PathIn(const QLineEdit* box, const std::string& filled) const;
  // Runs a file dialog; a confirmed choice goes into the box, and the dialog
  // offers it the next time.
  void Browse(FileDialogRequest& dialog, QLineEdit* box, std::string& filled);

  AppContext& app_;
  bool modal_ = false;
  std::string sigsDBFilled_;
  std::string activeFilled_;
};

}  // namespace tessivo
