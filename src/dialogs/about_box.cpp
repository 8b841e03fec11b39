#include "dialogs/about_box.h"

#include <QPalette>
#include <QStyle>

#include "dialogs/form_font.h"
#include "dialogs/link_label.h"
#include "dialogs/readable_colour.h"
#include "dialogs/screen_fit.h"
#include "dialogs/speed_button_icons.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

constexpr int kClientWidth = 313;
constexpr int kClientHeight = 213;

void SetTextColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, colour);
  widget.setPalette(palette);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, QPoint at) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(at);
  label->adjustSize();
  return label;
}

// The names, the version and the notice: small and bold, in the theme's text
// colour (black on a light desktop, readable on a dark one).
QLabel* NewInfoLabel(QWidget* parent, const char* name, const QString& caption, QPoint at) {
  QLabel* label = NewLabel(parent, name, caption, at);
  label->setFont(FormFont(11, true));
  label->adjustSize();
  return label;
}

}  // namespace

TAboutBox::TAboutBox(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("About"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(FormFont(13, false));
  setFixedSize(kClientWidth, kClientHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 297, 161);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(32, 16, 33, 33);
  ProgramIcon->setPixmap(tessivo::ProgramIcon().pixmap(QSize(32, 32)));
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setAccessibleName(tr("Tessivo icon"));

  ProductName = NewInfoLabel(Panel1, "ProductName", tr("Tessivo - 32 bit"), {88, 16});
  Version = NewInfoLabel(Panel1, "Version", tr("Version %1").arg(QStringLiteral(TESSIVO_VERSION)), {88, 40});
  // One line between the version and the comments: the rights notice with the licence.
  const QString rightsNotice = tr("\u00a9 2026 the Tessivo developers, MIT licence");
  Copyright = NewInfoLabel(Panel1, "Copyright", rightsNotice, {8, 80});
  Comments = NewInfoLabel(Panel1, "Comments", tr("See docs for more info."), {8, 104});
  Comments->setWordWrap(true);
  Comments->setFixedWidth(Panel1->width() - 16);
  Label1 = NewLabel(Panel1, "Label1", tr("Visit the Tessivo homepage at: "), {8, 120});

  // One address for the caption and the click: the build's home-page setting.
  auto* link = new LinkLabel(QStringLiteral(TESSIVO_HOMEPAGE), Panel1);
  Link = link;
  Link->setObjectName(QStringLiteral("Link"));
  Link->setGeometry(8, 136, 280, 16);
  QFont linkFont = FormFont(13, true);
  linkFont.setUnderline(true);
  Link->setFont(linkFont);
  // The theme's link colour (blue on a light desktop, a light blue on a dark
  // one), made lighter or darker where it would be hard to read on the panel.
  SetTextColour(*Link, QPalette::WindowText,
                ReadableOn(Link->palette().color(QPalette::Link), Link->palette().color(QPalette::Button)));
  Link->setBackgroundRole(QPalette::Button);
  Link->setForegroundRole(QPalette::WindowText);  // not the button text that goes with that background
  Link->setAutoFillBackground(true);
  Link->setAccessibleDescription(tr("Opens the home page in the web browser"));
  connect(link, &LinkLabel::activated, this, &TAboutBox::LinkClick);

  OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(119, 178, 77, 27);
  OKButton->setFont(FormFont(11, true));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

// Hiding keeps the box for the next opening.
void TAboutBox::OKButtonClick() { close(); }

// Whether a browser starts is the desktop's business: nothing is reported.
void TAboutBox::LinkClick() {
  Guarded(app_.Ui, [this] { app_.Ui.OpenUrl(Link->text().toStdString()); });
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
  OKButton->setFocus();
}

}  // namespace tessivo
