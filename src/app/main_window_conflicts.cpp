// Conflict copies of the SigsDB file beside it: a notice above the sig offers,
// once for each copy, to merge them, and tells what the merge did. It never
// takes the focus, and nothing is merged until the user presses Merge.

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "app/main_window.h"
#include "dialogs/busy_work.h"
#include "platform/file_paths.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

// After the copy's path; the whole text is one of the box texts.
constexpr const char* kOthersCopyQuestion =
    " belongs to another user. Merge it anyway? Merge it only if you trust that user with your sigs.";

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString NameOf(const std::string& path) { return PathText(FileNameOf(path)); }

}  // namespace

void TTessivoMain::ConflictCopiesCheck() {
  // The merge or a load runs on the shared state: the next change of the folder looks again.
  if (BusyWorkRunning()) return;
  Guarded(app_.Ui, [this] {
    ConflictOffer offer = ConflictCopiesToOffer(app_.State, conflictsTold_);
    if (!offer.Copies.empty()) {
      QStringList names;
      for (const std::string& copy : offer.Copies) names << NameOf(copy);
      Conflicts->Offer(tr("A sync program left copies of the sigs database %1 beside it, as two machines changed it "
                          "while apart: %2. Merge keeps every sig added on either machine and moves each copy to the "
                          "trash.")
                           .arg(PathText(offer.Collection), names.join(QStringLiteral(", "))));
      conflictOffer_ = std::move(offer);
    } else if (conflictsTold_.empty() && Conflicts->Offering()) {
      Conflicts->hide();  // merged or removed elsewhere
    }
  });
  FormResize();
}

void TTessivoMain::ConflictMergeClick() {
  if (BusyWorkRunning()) return;
  Conflicts->hide();
  std::vector<MergeOutcome> merged;
  std::exception_ptr failure;
  try {
    // Cancel ends a wait for another writer's lock; the copies merged by then stay merged.
    std::vector<std::string> othersCopies;
    const bool done = RunCancellableChange(app_, this, [this, &merged, &othersCopies] {
      MergeConflictCopies(app_.State, conflictOffer_, merged, CopyOwner::MustBeMine, &othersCopies);
    });
    if (!done && merged.empty()) Conflicts->Offer(Conflicts->Text->text());  // cancelled: offered again
    // The user pressed Merge: a copy of another user is let in only on the user's word, No the default.
    ConflictOffer trusted{conflictOffer_.Collection, {}};
    for (const std::string& copy : othersCopies) {
      const std::string question = copy + kOthersCopyQuestion;
      if (app_.Ui.MessageBox(question, BoxKind::Confirmation, BoxButtons::YesNoDefaultNo) == BoxAnswer::Yes)
        trusted.Copies.push_back(copy);
    }
    if (!trusted.Copies.empty())
      RunCancellableChange(app_, this, [this, &merged, &trusted] {
        MergeConflictCopies(app_.State, trusted, merged, CopyOwner::AnyoneWillDo);
      });
  } catch (...) {
    failure = std::current_exception();
  }
  if (!merged.empty()) {
    QStringList told;
    for (const MergeOutcome& outcome : merged) {
      told << tr("%1 was merged (sigs brought in: %2) and moved to the trash.")
                  .arg(NameOf(outcome.Copy))
                  .arg(outcome.BroughtIn);
      if (!outcome.Described)
        told << tr("No change log describes it: only the sigs it had more were added, none was deleted.");
      // A copy that appears later under the same name is offered again.
      conflictsTold_.erase(std::remove(conflictsTold_.begin(), conflictsTold_.end(), outcome.Copy),
                           conflictsTold_.end());
    }
    told << tr("Sigs in the database now: %1.").arg(merged.back().SigCount);
    Conflicts->Tell(told.join(QLatin1Char(' ')));
  }
  FormResize();
  Refresh();
  for (const MergeOutcome& outcome : merged) {
    if (outcome.NotYetOnDisk) app_.Ui.ErrorBox(outcome.NotYetOnDisk->what());
  }
  Guarded(app_.Ui, [&failure] {
    if (failure) std::rethrow_exception(failure);
  });
}

}  // namespace tessivo
