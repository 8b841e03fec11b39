#pragma once
// Keeps forms within the screen: a form whose fixed place and size would
// put part of it outside the screen's available
// area (at a large scale, on a small screen) is moved, and shrunk if it
// may be, to fit.

#include <QObject>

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

}  // namespace tessivo
