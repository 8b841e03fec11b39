// Looking at the collection: list, count, show, find.

#include "cli/commands.h"
#include "store/sig_match.h"

namespace tessivo::cli {

void ListCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::Fail);
  std::int64_t number = 0;
  for (const TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) PrintListing(session, ++number, r->Text);
}

void CountCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::Fail);
  session.PrintLine(std::to_string(sigs.SigCount));
}

void ShowCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::Fail);
  PrintSig(session, SelectSig(session, sigs, number).Text);
}

void FindCommand(Session& session, Args& args) {
  const bool caseSensitive = args.Flag("--case-sensitive");
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the text to find");
  const SigMatcher matcher(operands[0], caseSensitive);
  SigList sigs;
  LoadCollection(session, sigs, WhenMissing::Fail);
  std::int64_t number = 0;
  bool found = false;
  for (const TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    ++number;
    if (!matcher.Matches(r->Text)) continue;
    PrintListing(session, number, r->Text);
    found = true;
  }
  if (!found) throw Failure(session.settings.SigsDBFile + ": no sig matches \"" + operands[0] + "\"");
}

}  // namespace tessivo::cli
