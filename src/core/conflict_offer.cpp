#include "core/conflict_offer.h"

#include <algorithm>

#include "core/merge_conflicts.h"
#include "core/sig_sync.h"
#include "store/conflict_copies.h"

namespace tessivo {
namespace {

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

void OfferConflictMerge(SharedState& state, UiPlatform& ui, std::vector<std::string>& told) {
  if (!state.sigs.SDBFile || state.sigs.SDBFile->empty()) return;
  const std::string collection = *state.sigs.SDBFile;
  const std::vector<std::string> copies = FindConflictCopies(collection);
  const bool fresh = std::any_of(copies.begin(), copies.end(), [&told](const std::string& copy) {
    return std::find(told.begin(), told.end(), copy) == told.end();
  });
  told = copies;
  if (!fresh) return;

  std::string names;
  for (const std::string& copy : copies) names += "\r" + NameOf(copy);
  const std::string question = "A sync program left copies of the sigs database " + collection +
                               " beside it, as two machines changed it while apart:" + names +
                               "\rMerge them into it now? Every sig added on either machine is kept, and each "
                               "copy merged goes to the trash.";
  if (ui.MessageBox(question, BoxKind::Confirmation, BoxButtons::YesNo) != BoxAnswer::Yes) return;

  std::size_t broughtIn = 0;
  for (const std::string& copy : copies) broughtIn += MergeConflictCopy(collection, copy, state.lockWait).broughtIn;
  told.clear();
  FollowDiskChanges(state);
  ui.MessageBox("The copies were merged into the sigs database " + collection + " and moved to the trash (sigs " +
                    "brought in: " + std::to_string(broughtIn) + ").",
                BoxKind::Information, BoxButtons::Ok);
}

}  // namespace tessivo
