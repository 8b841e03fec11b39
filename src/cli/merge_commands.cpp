// The conflict copies a sync engine left beside the collection: conflicts
// lists them, merge merges them into it.

#include "cli/commands.h"
#include "core/merge_conflicts.h"
#include "store/conflict_copies.h"

namespace tessivo::cli {
namespace {

// A path or a line naming one, as the file system has its bytes.
void PrintPathLine(Session& session, const std::string& line) {
  session.Out.Write(line);
  session.Out.Write(session.LineEnd());
}

}  // namespace

void ConflictsCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  for (const std::string& copy : FindConflictCopies(SigsDBPath(session))) PrintPathLine(session, copy);
}

void MergeCommand(Session& session, Args& args) {
  const bool force = args.Flag("--force");
  const std::vector<std::string> operands = args.Operands();
  if (operands.size() > 1) throw UsageError("unexpected \"" + operands[1] + "\" (merge one file, or every copy)");
  const std::string& collection = SigsDBPath(session);
  const std::vector<std::string> copies = operands.empty() ? FindConflictCopies(collection) : operands;
  SharedState state;
  state.Sigs.SDBFile = collection;
  for (const std::string& copy : copies) {
    const MergeOutcome outcome = MergeConflictCopy(state, ListHeld::ForThisChangeOnly, copy,
                                                   force ? CopyOwner::AnyoneWillDo : CopyOwner::MustBeMine);
    if (outcome.NotYetOnDisk) Complain(FileAndReason(*outcome.NotYetOnDisk));
    PrintPathLine(session, MergeSummary(outcome));
  }
  if (!copies.empty()) return;
  if (const std::optional<std::size_t> count = CatchUpCollection(state, ListHeld::ForThisChangeOnly))
    PrintPathLine(session, collection + " brought up to date with the changes of other machines: " +
                               std::to_string(*count) + (*count == 1 ? " sig" : " sigs") + " in all");
}

}  // namespace tessivo::cli
