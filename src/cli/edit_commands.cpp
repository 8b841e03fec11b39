// Changing the collection: add and delete, each saved at once, atomically,
// under the collection's lock from reading it to saving it.

#include "cli/commands.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/fortune_format.h"
#include "store/fortune_import.h"
#include "store/sdb_lock.h"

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

void AddCommand(Session& session, Args& args) {
  const std::optional<std::int64_t> after = args.NumberOption("--after");
  const std::vector<std::string> operands = args.Operands();
  if (operands.size() > 1) throw UsageError("unexpected \"" + operands[1] + "\" (quote a text of several words)");
  const std::string text = SigTextFromLines(operands.empty() ? ReadSigFromStandardInput() : operands[0]);
  if (SigRefusal why = CheckNewSigText(text); why != SigRefusal::None)
    throw Failure("the new sig " + RefusalText(why, text.size()) + "; nothing added");

  const SdbLock lock(CollectionPath(session));
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::StartEmpty);
  std::int64_t number = sigs.SigCount + 1;
  if (after) {
    SelectSig(session, sigs, *after);
    number = *after + 1;
  } else if (sigs.FirstSig) {
    sigs.CurrentSig = LastSig(sigs);
  }
  InsertAfterCurrent(sigs, text);
  SaveCollection(sigs);
  session.PrintLine(std::to_string(number));
}

void DeleteCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  const SdbLock lock(CollectionPath(session));
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::Fail);
  SelectSig(session, sigs, number);
  DeleteCurrent(sigs);
  SaveCollection(sigs);
}

}  // namespace tessivo::cli
