#include "dialogs/busy_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "store/sigsdb_lock.h"

namespace tessivo {
namespace {

// Work done sooner shows only the busy cursor: a window flashing up at
// every save would be noise.
constexpr int kBusyWindowAfterMs = 300;

int running = 0;

// The window stays until the work is done, so that input keeps waiting:
// Escape and the close box only ask to cancel, as the Cancel button does.
class BusyWindow : public QProgressDialog {
 public:
  BusyWindow(QWidget* over, const QString& waitingText, StopFlag* stop) : QProgressDialog(over), stop_(stop) {
    setObjectName(QStringLiteral("BusyWindow"));
    setWindowTitle(QCoreApplication::translate("BusyWork", "Please wait"));
    setLabelText(waitingText);
    setRange(0, 0);  // no end known: a busy bar
    setAutoClose(false);
    setAutoReset(false);
    setWindowModality(Qt::ApplicationModal);
    if (stop == nullptr) {
      setCancelButton(nullptr);
    } else {
      setCancelButtonText(QCoreApplication::translate("BusyWork", "Cancel"));
      // The base's own answer to Cancel hides the window.
      disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
      connect(this, &QProgressDialog::canceled, this, &BusyWindow::Cancel);
    }
  }

  void reject() override { Cancel(); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Cancel();
  }

 private:
  void Cancel() {
    if (stop_ == nullptr || stop_->Stopped()) return;
    stop_->Stop();
    setLabelText(QCoreApplication::translate("BusyWork", "Cancelling..."));
  }

  StopFlag* stop_;
};

}  // namespace

bool BusyWorkRunning() { return running > 0; }

void RunBusyWork(QWidget* over, const QString& waitingText, StopFlag* stop, const std::function<void()>& work) {
  QEventLoop loop;
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  ++running;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });

  // Until the busy window shows, input waits in the queue; once it shows it
  // is modal, so input reaches only its Cancel.
  std::unique_ptr<BusyWindow> window;
  QTimer showLater;
  showLater.setSingleShot(true);
  QObject::connect(&showLater, &QTimer::timeout, &loop, [&] {
    window = std::make_unique<BusyWindow>(over, waitingText, stop);
    window->show();
    loop.quit();
  });
  if (!waitingText.isEmpty()) showLater.start(kBusyWindowAfterMs);
  while (!done) loop.exec(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);

  worker.join();
  window.reset();
  QApplication::restoreOverrideCursor();
  --running;
  if (failure) std::rethrow_exception(failure);
}

bool RunCancellableChange(AppContext& app, QWidget* over, const std::function<void()>& change) {
  // Pressed again while the first change runs: a screen reader presses
  // buttons without the input events that wait meanwhile.
  if (BusyWorkRunning()) return false;
  StopFlag stop;
  struct StopInState {
    SharedState& State;
    ~StopInState() { State.LockStop = nullptr; }
  } const setFor{app.State};
  app.State.LockStop = &stop;
  try {
    RunBusyWork(over,
                QCoreApplication::translate(
                    "BusyWork", "Another program may be changing the sigs database: waiting until it is done."),
                &stop, change);
  } catch (const SigsDBLockStopped&) {
    return false;
  }
  return true;
}

}  // namespace tessivo
