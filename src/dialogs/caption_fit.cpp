/*
 * Widens controls whose caption needs more room than they have and pushes their right-hand
 * neighbours along. FitCaptions starts at the form, FitChildren works through one container and
 * calls itself for frames, and the growth it returns widens the frame or form around it.
 */
#include "dialogs/caption_fit.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <vector>

namespace tessivo {
namespace {

// A push button's caption with its icon and the frame's padding on each side.
constexpr int kButtonPadding = 6;

// A result of 0 asks for no more room: wrapped labels, empty ones and kinds of control not handled
// here.
int CaptionWidth(const QWidget& control) {
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    const QString caption = QString(button->text()).remove(QLatin1Char('&'));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return button->fontMetrics().horizontalAdvance(caption) + icon + 2 * kButtonPadding;
  }
  if (qobject_cast<const QAbstractButton*>(&control) != nullptr) return control.sizeHint().width();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    return label->sizeHint().width();
  }
  return 0;
}

bool ShareRows(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// Returns how much wider the container's contents became.
int FitChildren(QWidget& container) {
  std::vector<QWidget*> controls;
  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) controls.push_back(child);
  }
  std::map<QWidget*, QRect> designed;
  int designedRight = 0;
  // Taken before anything moves: order, rows and distances are judged by the layout as designed.
  for (QWidget* c : controls) {
    designed[c] = c->geometry();
    designedRight = std::max(designedRight, c->geometry().right());
  }
  // Left to right, so that a control has been shifted before it shifts others: if A grows by 20
  // and B beside it by 10, what stands right of both moves by 30.
  std::sort(controls.begin(), controls.end(),
            [&](QWidget* a, QWidget* b) { return designed[a].x() < designed[b].x(); });
  int right = designedRight;
  for (QWidget* c : controls) {
    if (auto* frame = qobject_cast<QFrame*>(c); frame != nullptr && qobject_cast<QLabel*>(c) == nullptr) {
      if (const int grown = FitChildren(*frame); grown > 0) frame->resize(frame->width() + grown, frame->height());
    }
    const int missing = CaptionWidth(*c) - c->width();
    if (missing > 0) c->resize(c->width() + missing, c->height());
    const int moved = c->geometry().right() - designed[c].right();
    if (moved <= 0) continue;
    for (QWidget* other : controls) {
      const QRect& at = designed[other];
      // Measured from the designed place, so pushes from several controls do not add up: the
      // largest wins.
      if (other != c && at.x() > designed[c].right() && ShareRows(at, designed[c]))
        other->move(std::max(other->x(), at.x() + moved), other->y());
    }
    right = std::max(right, c->geometry().right());
  }
  return right - designedRight;
}

}  // namespace

void FitCaptions(QWidget& form) {
  const int grown = FitChildren(form);
  if (grown <= 0) return;
  // A form of fixed size would not follow a plain resize.
  if (form.minimumSize() == form.maximumSize()) form.setFixedSize(form.width() + grown, form.height());
  else form.resize(form.width() + grown, form.height());
}

}  // namespace tessivo
