#include "app/first_list.h"

#include <QApplication>
#include <QTimer>

#include "app/main_window.h"
#include "app/startup.h"
#include "dialogs/busy_work.h"

namespace tessivo {
namespace {

// How soon the list is offered again when it arrived while the shared state
// was in use.
constexpr int kRetryMs = 50;

}  // namespace

FirstListBehind::FirstListBehind(AppContext& app, std::unique_ptr<SigPreload> preload)
    : QObject(app.Forms.TessivoMain.get()), app_(app), preload_(std::move(preload)) {
  path_ = app.State.Sigs.SDBFile.value_or(std::string());
  before_ = ShowFirstSigAhead(app.State);
  app.Forms.TessivoMain->SetFirstListPending(true);
  app.Forms.TessivoMain->Refresh();
  // The cursor of work going on behind a window that can be used meanwhile.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  preload_->WhenReady([this] {
    QMetaObject::invokeMethod(
        this, [this] { Arrive(); }, Qt::QueuedConnection);
  });
  // Once the window is up: the event loop runs after it has been shown.
  QTimer::singleShot(0, this, [this] {
    if (preload_) preload_->Go();
  });
}

FirstListBehind::~FirstListBehind() {
  if (waiting_) QApplication::restoreOverrideCursor();
}

void FirstListBehind::Arrive() {
  // A dialog waiting for an answer, or work on the shared state, comes first.
  if (QApplication::activeModalWidget() != nullptr || BusyWorkRunning()) {
    QTimer::singleShot(kRetryMs, this, &FirstListBehind::Arrive);
    return;
  }
  waiting_ = false;
  QApplication::restoreOverrideCursor();
  TTessivoMain& main = *app_.Forms.TessivoMain;
  SharedState& state = app_.State;
  // File, Options may have loaded a list meanwhile, of this file or another.
  if (state.Sigs.SDBFile == path_ && !state.SigsVersion.Exists && !state.Sigs.FirstSig) {
    PutBackCommandStates(state.View, before_);
    TakeFirstList(app_, preload_.get(), [&main](const std::function<void()>& box) { main.TellWhenActive(box); });
  }
  preload_.reset();
  main.SetFirstListPending(false);
  // The file may have changed while it was read: looked at as after any change.
  main.SigsDBFileChange();
  deleteLater();
}

}  // namespace tessivo
