// Boxes the user did not ask for (a changed file that could not be read
// again, what the first load of a large collection met) wait while another
// form of the program has the focus: typing in Add goes on undisturbed, and
// the box shows once the main window has the focus again.

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/main_window.h"
#include "dialogs/busy_work.h"

namespace tessivo {
namespace {

// Whether a box shown now would come over a form the user is busy in.
bool AnotherFormBusy(const QWidget& main) {
  const QWidget* active = QApplication::activeWindow();
  return QApplication::activeModalWidget() != nullptr || BusyWorkRunning() || (active != nullptr && active != &main);
}

}  // namespace

void TTessivoMain::TellWhenActive(const std::function<void()>& box) {
  untoldBoxes_.push_back(box);
  TellUntold();
}

void TTessivoMain::TellUntold() {
  if (AnotherFormBusy(*this)) return;
  std::vector<std::function<void()>> boxes = std::move(untoldBoxes_);
  untoldBoxes_.clear();
  if (untoldReloadFailure_) {
    const std::string failure = std::move(*untoldReloadFailure_);
    untoldReloadFailure_.reset();
    app_.Ui.ErrorBox(failure);
  }
  for (const std::function<void()>& box : boxes) box();
}

void TTessivoMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Shown after the activation is through, not from inside it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && (untoldReloadFailure_ || !untoldBoxes_.empty()))
    QTimer::singleShot(0, this, &TTessivoMain::TellUntold);
}

}  // namespace tessivo
