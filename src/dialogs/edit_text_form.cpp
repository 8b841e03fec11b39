#include "dialogs/edit_text_form.h"

#include <QTextDocument>

#include "dialogs/form_font.h"
#include "platform/file_paths.h"
#include "platform/handler_guard.h"
#include "platform/line_ends.h"
#include "platform/user_folders.h"
#include "settings/settings.h"

namespace tessivo {
namespace {

constexpr int kLeft = 94;
constexpr int kTop = 260;
constexpr int kWidth = 643;
constexpr int kHeight = 300;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Neither default nor cancel: Enter in the memo starts a new line.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TEditTextForm::TEditTextForm(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("EditTextForm"));
  setWindowTitle(tr("Edit e-mail info text"));
  setFont(FormFont(13, false));
  // An ordinary window beside the Options dialog, not one of its pop-ups.
  setWindowFlags(Qt::Window);

  EmailInfText = new QPlainTextEdit(this);
  EmailInfText->setObjectName(QStringLiteral("EmailInfText"));
  EmailInfText->setAccessibleName(tr("E-mail info text"));
  EmailInfText->setGeometry(0, 0, 633, 241);
  EmailInfText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  EmailInfText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  EmailInfText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EmailInfText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EmailInfText->setTabChangesFocus(true);
  ImportButton = Button(this, "ImportButton", tr("&Import text"), {0, 240, 89, 33});
  Clear = Button(this, "Clear", tr("&Clear text"), {96, 240, 89, 33});
  OK = Button(this, "OK", tr("&OK"), {480, 240, 73, 33});
  Cancel = Button(this, "Cancel", tr("Ca&ncel"), {560, 240, 73, 33});
  setTabOrder(EmailInfText, ImportButton);
  setTabOrder(ImportButton, Clear);
  setTabOrder(Clear, OK);
  setTabOrder(OK, Cancel);

  const auto onClick = [this](QPushButton* button, void (TEditTextForm::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Guarded(app_.Ui, [this, handler] { (this->*handler)(); }); });
  };
  onClick(ImportButton, &TEditTextForm::ImportButtonClick);
  onClick(Clear, &TEditTextForm::ClearClick);
  onClick(OK, &TEditTextForm::OKClick);
  onClick(Cancel, &TEditTextForm::CancelClick);

  OpenImportText = {
      FileDialogMode::Open,
      {{QT_TRANSLATE_NOOP("FileFilter", "Text files"), "*.txt"}, {QT_TRANSLATE_NOOP("FileFilter", "All files"), "*.*"}},
      {},
      {}};
  move(kLeft, kTop);
  resize(kWidth, kHeight);
}

void TEditTextForm::SetMemoText(const std::string& crlfText) {
  const std::string text = WithLineEnds(crlfText, "\n");
  EmailInfText->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TEditTextForm::MemoText() const {
  // The raw text keeps what toPlainText would change (a no-break space);
  // only its breaks need turning into line ends: paragraph breaks (Enter)
  // and the line separators Shift+Enter puts in, which a mail program would
  // not take for a line end.
  QString text = EmailInfText->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  const QByteArray utf8 = text.toUtf8();
  return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

void TEditTextForm::LoadMemo(const std::string& path) {
  InfoText loaded = LoadOrStartInfoFile(path);
  SetMemoText(loaded.Text);
  fileEncoding_ = loaded.Encoding;
}

void TEditTextForm::ImportButtonClick() {
  const auto chosen = app_.Ui.FileDialog(OpenImportText);
  if (!chosen) return;
  OpenImportText.InitialPath = *chosen;
  SetMemoText(LoadInfoFile(*chosen).Text);
}

void TEditTextForm::ClearClick() { EmailInfText->clear(); }

void TEditTextForm::OKClick() {
  const std::string& path = app_.State.Settings.EmailInfFile;
  // The default file lives in the settings folder, which a first start may
  // not have made yet.
  if (path == DefaultEmailInfoPath(app_.State.IniPath)) MakeUserFolder(FolderOf(path));
  fileEncoding_ = SaveInfoFile(path, MemoText(), fileEncoding_);
  hide();
}

void TEditTextForm::CancelClick() { hide(); }

void TEditTextForm::reject() { CancelClick(); }

}  // namespace tessivo
