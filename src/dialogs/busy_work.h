#pragma once
// Work that may take long (a wait for another writer's lock, the load or save
// of a large SigsDB file) runs on a worker thread while the event loop keeps
// going: the forms repaint and a screen reader keeps getting answers. Input
// to the forms waits until the work is done. A busy cursor shows at once and,
// when the work lasts, a window saying what it waits for, with Cancel when
// the work can be stopped.

#include <QString>
#include <functional>

#include "dialogs/app_context.h"
#include "platform/stop_flag.h"

class QWidget;

namespace tessivo {

// Runs work on a worker thread and returns once it is done; rethrows here
// what it threw. The busy window is placed over `over` and says waitingText;
// with a stop flag it offers Cancel, which stops the flag (the work decides
// what that stops). Without a text no window shows: work the user did not
// ask for never comes over the form in use, and only the cursor tells. The
// handlers that touch the shared state must not run meanwhile: they ask
// BusyWorkRunning.
void RunBusyWork(QWidget* over, const QString& waitingText, StopFlag* stop, const std::function<void()>& work);

bool BusyWorkRunning();

// A change of the collection through the one transaction, run as busy work:
// Cancel ends its wait for another writer's lock. Returns false when the
// user cancelled that wait, or when other busy work runs already; nothing
// was changed then.
bool RunCancellableChange(AppContext& app, QWidget* over, const std::function<void()>& change);

}  // namespace tessivo
