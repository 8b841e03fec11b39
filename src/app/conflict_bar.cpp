/*
 * Builds a strip of text with two buttons and switches it between an offer, with Merge and Later,
 * and a plain message with Close. Both forms share one label and one pair of buttons. The bar
 * stays hidden until one of them is asked for.
 */
#include "app/conflict_bar.h"

#include <QAccessible>
#include <QHBoxLayout>

namespace tessivo {

ConflictBar::ConflictBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ConflictBar"));
  setAccessibleName(tr("Conflict copies"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::AlternateBase);
  Text = new QLabel(this);
  Text->setObjectName(QStringLiteral("ConflictText"));
  Text->setTextFormat(Qt::PlainText);  // file names are shown as they are
  Text->setWordWrap(true);
  MergeBtn = new QPushButton(tr("&Merge"), this);
  MergeBtn->setObjectName(QStringLiteral("ConflictMerge"));
  LaterBtn = new QPushButton(tr("&Later"), this);
  LaterBtn->setObjectName(QStringLiteral("ConflictLater"));
  // Connected before the main window adds its own slot to this click, so the bar is already hidden
  // when the window lays itself out again.
  connect(LaterBtn, &QPushButton::clicked, this, &QWidget::hide);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(Text, 1);
  row->addWidget(MergeBtn);
  row->addWidget(LaterBtn);
  hide();
}

void ConflictBar::Offer(const QString& text) {
  LaterBtn->setText(tr("&Later"));
  ShowWith(text, true);
}

void ConflictBar::Tell(const QString& text) {
  LaterBtn->setText(tr("&Close"));
  ShowWith(text, false);
}

void ConflictBar::ShowWith(const QString& text, bool offering) {
  Text->setText(text);
  Text->setAccessibleName(text);
  // Offering() reads its answer from this button's hidden state.
  MergeBtn->setVisible(offering);
  // show() leaves the focus where it is: in the form the user is typing in.
  show();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

// The text wraps, so a narrower bar needs more height.
int ConflictBar::HeightAt(int width) const {
  return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

}  // namespace tessivo
