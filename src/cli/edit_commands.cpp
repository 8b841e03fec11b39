// Changing the collection: add and delete, each through the one transaction
// the window uses too (core/collection_change), saved at once, atomically,
// under the collection's lock from reading it to saving it.

#include <functional>

#include "cli/commands.h"
#include "core/sig_edit.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/fortune_format.h"
#include "store/fortune_import.h"

namespace tessivo::cli {

std::string RefusalText(SigRefusal why, std::size_t length) {
  switch (why) {
    case SigRefusal::TooLong:
      return "is " + std::to_string(length) + " bytes long, a sig holds at most " + std::to_string(kMaxNewSigLength);
    case SigRefusal::HoldsNul: return "holds a NUL byte, which a sig cannot hold";
    case SigRefusal::HoldsCtrlZ: return "holds a byte 26 (Ctrl-Z), which ends the SigsDB file's data";
    case SigRefusal::None: break;
  }
  return {};
}

namespace {

// Standard input up to what a sig can hold with a closing CR LF: a longer
// input is refused without reading the rest, which may never end.
std::string ReadSigFromStandardInput() {
  try {
    return ReadStandardInput(kMaxNewSigLength + 2);
  } catch (const IOError& e) {
    if (e.code() != iocode::FileTooLarge) throw;
    throw Failure("standard input holds more than a sig can hold (" + std::to_string(kMaxNewSigLength) +
                  " bytes); nothing added");
  }
}

}  // namespace

namespace {

// Runs one change of the collection, read for this change alone, through the
// window's own transaction, and tells what the load and the save found: data
// after a Ctrl-Z, and a change made whose sync to disk failed (a warning: the
// command goes on as done, so that a retry does not make the change twice).
// A way that streams the file instead of holding it (an EditWay) runs here
// as ChangeCollection(path, held.lockWait, held.sigsVersion, way).
void ChangeFromCli(Session& session, const std::function<EditResult(SharedState& held)>& change) {
  SharedState held;
  held.sigs.SDBFile = CollectionPath(session);
  const auto tellEndMark = [&held] {
    if (HasDataAfterEndMark(held.sigs)) Complain(EndMarkNotice(*held.sigs.SDBFile));
  };
  EditResult result;
  try {
    result = change(held);
  } catch (...) {
    tellEndMark();
    throw;
  }
  tellEndMark();
  if (result.notYetOnDisk) Complain(FileAndReason(*result.notYetOnDisk));
}

}  // namespace

void AddCommand(Session& session, Args& args) {
  const std::optional<std::int64_t> after = args.NumberOption("--after");
  const std::vector<std::string> operands = args.Operands();
  if (operands.size() > 1) throw UsageError("unexpected \"" + operands[1] + "\" (quote a text of several words)");
  const std::string text = SigTextFromLines(operands.empty() ? ReadSigFromStandardInput() : operands[0]);
  if (SigRefusal why = CheckNewSigText(text); why != SigRefusal::None)
    throw Failure("the new sig " + RefusalText(why, text.size()) + "; nothing added");

  std::int64_t number = 0;
  const FindSig placeAfter = [&](SigList& sigs) -> TSigRecord* {
    if (after) {
      number = *after + 1;
      return &SelectSig(session, sigs, *after);
    }
    number = sigs.SigCount + 1;
    return LastSig(sigs);
  };
  ChangeFromCli(session,
                [&](SharedState& held) { return InsertSig(held, text, ListHeld::ForThisChangeOnly, placeAfter); });
  session.PrintLine(std::to_string(number));
}

void DeleteCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  const FindSig numbered = [&](SigList& sigs) { return &SelectSig(session, sigs, number); };
  ChangeFromCli(session, [&](SharedState& held) { return DeleteSig(held, ListHeld::ForThisChangeOnly, numbered); });
}

}  // namespace tessivo::cli
