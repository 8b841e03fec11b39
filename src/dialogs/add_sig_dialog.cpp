#include "dialogs/add_sig_dialog.h"

#include <QScreen>
#include <QStyle>
#include <QTextDocument>

#include "core/sig_edit.h"
#include "dialogs/busy_work.h"
#include "dialogs/edit_result_box.h"
#include "dialogs/form_font.h"
#include "dialogs/qt_text.h"
#include "platform/handler_guard.h"
#include "store/new_sig_text.h"

namespace tessivo {
namespace {

constexpr int kClientWidth = 634;
constexpr int kClientHeight = 300;
constexpr int kButtonTop = 268;

// What was typed, one line break per line. toPlainText() would also turn
// non-breaking spaces into plain ones, and the sig keeps what the user typed.
QString TypedText(const QPlainTextEdit& memo) {
  QString text = memo.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// Tells what of the typed text the new sig could not keep.
void TellWhatWasLeftOut(UiPlatform& ui, const FittedSigText& fitted) {
  if (fitted.CutBytes > 0) {
    ui.MessageBox("The text is longer than a sig may be (" + std::to_string(kMaxNewSigLength) +
                      " bytes): the new sig keeps its first " + std::to_string(fitted.Text.size()) +
                      " bytes, and the last " + std::to_string(fitted.CutBytes) + " are left out.",
                  BoxKind::Information, BoxButtons::Ok);
  }
  if (fitted.DroppedBytes > 0) {
    ui.MessageBox("The text holds " + std::to_string(fitted.DroppedBytes) +
                      " NUL or Ctrl-Z characters, which a sig cannot hold; the new sig leaves them out.",
                  BoxKind::Information, BoxButtons::Ok);
  }
}

}  // namespace

TAddSigDialog::TAddSigDialog(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("AddSigDialog"));
  setWindowTitle(tr("Add quote"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(FormFont(11, true));

  Addsigmemo = new QPlainTextEdit(this);
  Addsigmemo->setObjectName(QStringLiteral("Addsigmemo"));
  Addsigmemo->setAccessibleName(tr("New sig text"));
  Addsigmemo->setGeometry(0, 0, 633, 265);
  Addsigmemo->setFont(FormFont(13, true));
  // Tab moves on to the buttons, as the tab order has it; Enter breaks the line.
  Addsigmemo->setTabChangesFocus(true);

  const auto button = [this](const char* name, const char* caption, QStyle::StandardPixmap glyph, int left) {
    auto* b = new QPushButton(style()->standardIcon(glyph), tr(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, kButtonTop, 77, 27);
    return b;
  };
  OKBtn = button("OKBtn", QT_TR_NOOP("OK/Add"), QStyle::SP_DialogOkButton, 200);
  CancelBtn = button("CancelBtn", QT_TR_NOOP("Cancel"), QStyle::SP_DialogCancelButton, 284);
  HelpBtn = button("HelpBtn", QT_TR_NOOP("Help"), QStyle::SP_DialogHelpButton, 368);
  OKBtn->setDefault(true);
  HelpBtn->setEnabled(false);
  connect(OKBtn, &QPushButton::clicked, this, &TAddSigDialog::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TAddSigDialog::CancelBtnClick);

  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, HelpBtn);
  setTabOrder(HelpBtn, Addsigmemo);
}

void TAddSigDialog::ShowModeless() {
  const bool opening = !isVisible();
  if (opening) {
    // A new sig each opening; Add pressed again while it is open keeps the
    // text being typed.
    Addsigmemo->clear();
    const QRect screen = app_.MainForm->MainWidget()->screen()->availableGeometry();
    move(screen.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  // Typing goes into the memo at once: with the focus on OK/Add, Return or
  // the first space would store an empty sig and lose what was typed.
  if (opening) Addsigmemo->setFocus();
}

void TAddSigDialog::OKBtnClick() {
  bool stored = false;
  FittedSigText fitted;
  Guarded(app_.Ui, [this, &stored, &fitted] {
    fitted = FitNewSigText(FromTyped(TypedText(*Addsigmemo)));
    EditResult result;
    // Cancelled while waiting for another writer: the dialog stays as it is.
    if (!RunCancellableChange(app_, this, [this, &fitted, &result] { result = AddSig(app_.State, fitted.Text); }))
      return;
    stored = TellEditResult(app_.Ui, result);
  });
  if (stored) {
    // Told once the sig is stored, while the dialog still shows the whole text.
    TellWhatWasLeftOut(app_.Ui, fitted);
    Addsigmemo->clear();
    hide();
  }
  app_.MainForm->Refresh();
}

void TAddSigDialog::CancelBtnClick() {
  hide();
  Guarded(app_.Ui, [this] { ShowCurrentAgain(app_.State); });
  app_.MainForm->Refresh();
}

void TAddSigDialog::reject() { CancelBtnClick(); }

}  // namespace tessivo
