#pragma once
// The e-mail info editor: a small window in which the user edits the e-mail
// info file, imports another text file into it or clears it, and saves it
// back on OK. It is opened from the Options dialog.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "dialogs/app_context.h"
#include "platform/ui_platform.h"
#include "settings/email_info_text.h"

namespace tessivo {

class TEditTextForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditTextForm(AppContext& app);

  // Replaces the memo's text with the e-mail info file at path and remembers
  // the file's encoding for saving it; a file not made yet gives an empty
  // memo, and OK makes it. Throws AppError "Cannot open file ..." before
  // anything changes.
  void LoadMemo(const std::string& path);

  void ImportButtonClick();
  void ClearClick();
  void OKClick();
  void CancelClick();

  // Esc and the close box discard the edits, like Cancel.
  void reject() override;

  QPlainTextEdit* EmailInfText = nullptr;
  QPushButton* ImportButton = nullptr;
  QPushButton* Clear = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;
  FileDialogRequest OpenImportText;  // the Import button's file dialog

 private:
  void SetMemoText(const std::string& crlfText);
  std::string MemoText() const;

  AppContext& app_;
  TextEncoding fileEncoding_ = TextEncoding::Utf8;
};

}  // namespace tessivo
