/*
 * Windows are placed by their outer frame within the screen's available area, which leaves out
 * panels and taskbars. ScreenFit listens for Show events and hands each top-level form to
 * FitOnScreen, which shrinks first and then moves, since the new size decides how far the frame
 * may go. PlaceClearOf only computes a position, and its caller does the moving.
 */
#include "dialogs/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace tessivo {

void ScreenFit::Watch(QWidget& form) { form.installEventFilter(this); }

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* form = static_cast<QWidget*>(watched);
    // The filter runs before the form's own showEvent, so a form that places itself there has the
    // last word.
    if (form->isWindow()) FitOnScreen(*form);
  }
  return QObject::eventFilter(watched, event);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void FitOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  // resize() takes the size without the frame and move() the frame's corner, so the difference is
  // needed for both.
  const QSize decoration = frame.size() - window.size();
  // A form that may not shrink so far keeps its smallest size and its top left on the screen.
  const auto fit = [](int length, int smallest, int room) {
    // The upper bound may not fall below the lower one: length 500, smallest 300 and room 250 give
    // 300.
    return std::clamp(length, smallest, std::max(smallest, room));
  };
  const QSize fitting(fit(window.width(), window.minimumWidth(), area.width() - decoration.width()),
                      fit(window.height(), window.minimumHeight(), area.height() - decoration.height()));
  if (fitting != window.size()) window.resize(fitting);
  const QSize outer = fitting + decoration;
  const QPoint topLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                       std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (topLeft != frame.topLeft()) window.move(topLeft);
}

QPoint PlaceClearOf(const QRect& keepClear, const QSize& frame, const QRect& area) {
  constexpr int kGap = 4;
  const auto within = [&](QPoint p) {
    // Pulling a place back onto the screen can push it over keepClear again, which hidden() then
    // measures.
    return QPoint(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
                  std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  };
  const QPoint candidates[] = {
      within({keepClear.right() + 1 + kGap, keepClear.top()}),
      within({keepClear.left(), keepClear.bottom() + 1 + kGap}),
      within({keepClear.left() - kGap - frame.width(), keepClear.top()}),
      within({keepClear.left(), keepClear.top() - kGap - frame.height()}),
  };
  const auto hidden = [&](QPoint p) {
    const QRect covered = QRect(p, frame).intersected(keepClear);
    return covered.isEmpty() ? 0LL : static_cast<long long>(covered.width()) * covered.height();
  };
  // Among equals min_element takes the first, so the order of the candidates is the order of
  // preference.
  return *std::min_element(std::begin(candidates), std::end(candidates),
                           [&](QPoint a, QPoint b) { return hidden(a) < hidden(b); });
}

}  // namespace tessivo
