#pragma once
// The Find dialog: a modeless window beside the main window that searches
// the sig list and shows the first sig containing the text. Its text and
// check box are all it keeps between presses and between openings. It never
// covers the main window where the screen has room beside it, and a sig
// found takes the focus to the main window, where a screen reader reads it.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

#include "dialogs/app_context.h"

namespace tessivo {

class TFind : public QDialog {
  Q_OBJECT

 public:
  explicit TFind(AppContext& app);

  void OkayClick();
  void FindNextClick();
  void CancelClick();

  QLabel* Label1 = nullptr;
  QLineEdit* SearchFor = nullptr;
  QCheckBox* CaseSensitive = nullptr;
  QPushButton* Okay = nullptr;
  QPushButton* FindNext = nullptr;
  QPushButton* Cancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Moves the dialog off the main window when it covers it.
  void KeepClearOfMainWindow();
  using SearchCommand = bool (*)(SharedState&, std::string_view, bool);
  // Runs one search with the dialog's text and check box, says so when
  // nothing matched, and redraws the main window.
  void Search(SearchCommand command);

  AppContext& app_;
};

}  // namespace tessivo
