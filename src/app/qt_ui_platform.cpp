#include "app/qt_ui_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "dialogs/box_texts.h"

namespace tessivo {
namespace {

// "*.SDB" also offers "quotes.sdb": Linux file names are case-sensitive, the
// program's filters are not. "All files (*.*)" means every file here.
QString Patterns(const std::string& pattern) {
  const QString p = QString::fromStdString(pattern);
  if (p == QStringLiteral("*.*")) return QStringLiteral("*");
  QStringList variants{p, p.toLower(), p.toUpper()};
  variants.removeDuplicates();
  return variants.join(QLatin1Char(' '));
}

QString FilterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& f : filters) {
    QString name = QCoreApplication::translate("FileFilter", f.Name.c_str());
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open >= 0) name.truncate(open);  // the name shows its own pattern; ours replaces it
    parts << name.trimmed() + QStringLiteral(" (") + Patterns(f.Pattern) + QLatin1Char(')');
  }
  return parts.join(QStringLiteral(";;"));
}

// A box or file dialog opens over the window the user works in, or else over
// the main window, as its transient: never as a window of its own.
QWidget* DialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace

BoxAnswer QtUiPlatform::MessageBox(std::string_view text, BoxKind kind, BoxButtons buttons) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(QString::fromLatin1(kApplicationTitle));
  box.setText(BoxText(text));
  box.setIcon(kind == BoxKind::Warning       ? QMessageBox::Warning
              : kind == BoxKind::Information ? QMessageBox::Information
                                             : QMessageBox::Question);
  if (buttons == BoxButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
  } else if (buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoDefaultNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(buttons == BoxButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Ok: return BoxAnswer::Ok;
    default: return BoxAnswer::Cancel;
  }
}

void QtUiPlatform::ErrorBox(std::string_view text) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), BoxText(text) + QLatin1Char('.'),
                  QMessageBox::Ok, DialogParent());
  box.exec();
}

std::optional<std::string> QtUiPlatform::FileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(DialogParent());
  dialog.setAcceptMode(request.Mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The user may type the name of a file that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(FilterString(request.Filters));
  if (!request.InitialPath.empty()) dialog.selectFile(QString::fromStdString(request.InitialPath));
  else if (!request.InitialName.empty()) dialog.selectFile(QString::fromStdString(request.InitialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void QtUiPlatform::SetClipboard(std::string_view text, std::string_view html) {
  auto* data = new QMimeData;  // the clipboard owns it
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  data->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
  QApplication::clipboard()->setMimeData(data);
}

void QtUiPlatform::Beep() { QApplication::beep(); }

void QtUiPlatform::OpenUrl(std::string_view url) {
  QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))));
}

}  // namespace tessivo
