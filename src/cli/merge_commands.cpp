// The conflict copies a sync engine left beside the collection: conflicts
// lists them, merge merges them into it.

#include "cli/commands.h"
#include "core/merge_conflicts.h"

namespace tessivo::cli {
namespace {

// A path or a line naming one, as the file system has its bytes.
void PrintPathLine(Session& session, const std::string& line) {
  session.out += line;
  session.out += session.LineEnd();
}

}  // namespace

void ConflictsCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  for (const std::string& copy : FindConflictCopies(CollectionPath(session))) PrintPathLine(session, copy);
}

void MergeCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  if (operands.size() > 1) throw UsageError("unexpected \"" + operands[1] + "\" (merge one file, or every copy)");
  const std::string& collection = CollectionPath(session);
  const std::vector<std::string> copies = operands.empty() ? FindConflictCopies(collection) : operands;
  for (const std::string& copy : copies) {
    const MergeOutcome outcome = MergeConflictCopy(collection, copy);
    if (outcome.notYetOnDisk) Complain(FileAndReason(*outcome.notYetOnDisk));
    if (!outcome.baseFound) Complain(NoBaseWarning(outcome));
    PrintPathLine(session, MergeSummary(outcome));
  }
}

}  // namespace tessivo::cli
