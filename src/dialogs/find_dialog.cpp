#include "dialogs/find_dialog.h"

#include <QScreen>

#include "core/find_commands.h"
#include "dialogs/form_font.h"
#include "dialogs/qt_text.h"
#include "dialogs/screen_fit.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

constexpr const char* kNoMatchText = QT_TRANSLATE_NOOP("BoxText", "Sorry, no match found");

// The dialog opens at 232, 190, 347 by 139 pixels in all; its controls take
// that less 4 pixels on each side and 19 at the top.
constexpr int kLeft = 232;
constexpr int kTop = 190;
constexpr int kClientWidth = 347 - 2 * 4;
constexpr int kClientHeight = 139 - 2 * 4 - 19;

}  // namespace

TFind::TFind(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Find"));
  setWindowTitle(tr("Search for"));
  setFont(FormFont(13, false));

  Label1 = new QLabel(tr("Text to find"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // As wide as the room before the field, whatever the language: a longer
  // caption then moves the field aside (FitCaptions) rather than running
  // under it.
  Label1->setGeometry(16, 24, 78, Label1->sizeHint().height());

  SearchFor = new QLineEdit(this);
  SearchFor->setObjectName(QStringLiteral("SearchFor"));
  SearchFor->setGeometry(96, 16, 225, 24);
  Label1->setBuddy(SearchFor);
  SearchFor->setAccessibleName(tr("Text to find"));

  CaseSensitive = new QCheckBox(tr("Case-sensitive"), this);
  CaseSensitive->setObjectName(QStringLiteral("CaseSensitive"));
  CaseSensitive->setGeometry(96, 48, 129, 17);

  const auto button = [this](const char* name, const char* caption, QRect geometry, void (TFind::*handler)()) {
    auto* b = new QPushButton(tr(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  Okay = button("Okay", QT_TR_NOOP("&Find first"), QRect(32, 72, 81, 33), &TFind::OkayClick);
  FindNext = button("FindNext", QT_TR_NOOP("Find &next"), QRect(120, 72, 89, 33), &TFind::FindNextClick);
  Cancel = button("Cancel", QT_TR_NOOP("&Cancel"), QRect(216, 72, 89, 33), &TFind::CancelClick);
  Okay->setDefault(true);

  setTabOrder(SearchFor, CaseSensitive);
  setTabOrder(CaseSensitive, Okay);
  setTabOrder(Okay, Cancel);
  setTabOrder(Cancel, FindNext);

  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);
}

void TFind::OkayClick() { Search(FindFirst); }

void TFind::FindNextClick() { Search(tessivo::FindNext); }

// Hiding keeps the dialog and its controls for the next opening.
void TFind::CancelClick() { close(); }

void TFind::Search(SearchCommand command) {
  bool found = false;
  Guarded(app_.Ui, [&] {
    found = command(app_.State, FromTyped(SearchFor->text()), CaseSensitive->isChecked());
    if (!found) app_.Ui.MessageBox(kNoMatchText, BoxKind::Information, BoxButtons::Ok);
  });
  app_.MainForm->Refresh();
  if (!found) return;
  // The focus goes to the sig found, and a screen reader reads it; the dialog
  // stays open beside it for the next search.
  KeepClearOfMainWindow();
  app_.MainForm->MainWidget()->activateWindow();
}

void TFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepClearOfMainWindow();
}

void TFind::KeepClearOfMainWindow() {
  const QWidget* main = app_.MainForm->MainWidget();
  const QScreen* shown = screen();
  if (!main->isVisible() || shown == nullptr) return;
  const QRect mainFrame = main->frameGeometry();
  if (!frameGeometry().intersects(mainFrame)) return;
  const QPoint frameTopLeft = PlaceClearOf(mainFrame, frameGeometry().size(), shown->availableGeometry());
  move(frameTopLeft);
}

}  // namespace tessivo
