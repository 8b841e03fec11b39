#pragma once
// Keeps forms within the screen: a form whose fixed place and size would
// put part of it outside the screen's available
// area (at a large scale, on a small screen) is moved, and shrunk if it
// may be, to fit.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tessivo {

class ScreenFit : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Fits form each time it is shown.
  void Watch(QWidget& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Puts the window's frame in the middle of its screen's available area.
void CentreOnScreen(QWidget& window);

// Moves the window, and shrinks a resizable one, so that its frame lies
// within the available area of its screen.
void FitOnScreen(QWidget& window);

// Where a window whose frame is frame's size goes so as to hide as little of
// keepClear as the screen's area allows: right of it, below, left of it or
// above, the first place that hides none of it; on a screen too small for
// all four, the place that hides least. Returns the frame's top left.
QPoint PlaceClearOf(const QRect& keepClear, const QSize& frame, const QRect& area);

}  // namespace tessivo
