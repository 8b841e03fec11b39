// Looking at the collection: list, count, show, find.

#include "cli/commands.h"
#include "store/sig_match.h"

namespace tessivo::cli {

void ListCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  const SigsDBView sigs = OpenCollection(session);
  sigs.ForEach([&](std::int64_t number, std::string_view text) { PrintListing(session, number, text); });
}

void CountCommand(Session& session, Args& args) {
  ExpectOperands(args.Operands(), 0, "");
  // An empty collection prints 0 and counts as done, unlike a find without a match.
  session.PrintLine(std::to_string(OpenCollection(session).Count()));
}

void ShowCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  // A number above the count ends in the Failure of NoSuchSig before PrintSig runs, so standard
  // output gets nothing.
  PrintSig(session, SigNumber(session, OpenCollection(session), number));
}

void FindCommand(Session& session, Args& args) {
  const bool caseSensitive = args.Flag("--case-sensitive");
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the text to find");
  const SigMatcher matcher(operands[0], caseSensitive);
  bool found = false;
  // The matcher sees the whole text but the listing shows its first line alone, so a sig may be
  // listed without the searched words in sight.
  OpenCollection(session).ForEach([&](std::int64_t number, std::string_view text) {
    if (!matcher.Matches(text)) return;
    PrintListing(session, number, text);
    found = true;
  });
  // Finding nothing is a failure, which main turns into exit status 1, so a script can test for a
  // match.
  if (!found) throw Failure(session.Settings.SigsDBFile + ": no sig matches \"" + operands[0] + "\"");
}

}  // namespace tessivo::cli
