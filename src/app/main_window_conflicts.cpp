// Conflict copies of the SDB file beside it: the user is offered, once, to
// merge them into it.

#include <QApplication>

#include "app/main_window.h"
#include "core/conflict_offer.h"
#include "platform/handler_guard.h"

namespace tessivo {

void TTessivoMain::ConflictCopiesCheck() {
  // Asked while a dialog waits for an answer, the question would stack on it:
  // the next change of the folder asks.
  if (QApplication::activeModalWidget() != nullptr) return;
  Guarded(app_.ui, [this] { OfferConflictMerge(app_.state, app_.ui, conflictsTold_); });
  Refresh();
}

}  // namespace tessivo
