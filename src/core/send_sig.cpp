/*
 * Picks a random sig and shows it, and writes the active file. A pick moves CurrentSig only when
 * the route leads to the clipboard or the active file; the route goes back to the caller, which
 * does the sending.
 */
#include "core/send_sig.h"

#include <vector>

#include "core/main_commands.h"
#include "output/random_pick.h"
#include "output/same_file.h"
#include "output/sig_round.h"

namespace tessivo {

namespace {

// A record of the list not yet sent in the collection's round, kept as tessivo-cli keeps it.
TSigRecord* PickWithoutRepeat(SigList& sigs, const std::string& collection, PickGenerator& generator) {
  SigRound round(collection);
  std::vector<TSigRecord*> records;
  for (TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    records.push_back(r);
    // Called for each record in the order of records, because Pick answers with an index into that
    // same order. The list must not be empty, as the index is used unchecked.
    round.AlreadySent(r->Text);
  }
  TSigRecord* picked = records[round.Pick(records.size(), generator)];
  round.Keep(picked->Text);
  return picked;
}

}  // namespace

ChoiceRoute PickRandomSig(SharedState& state) {
  const ChoiceRoute route = RouteRandom(state.sigs.FirstSig != nullptr, state.settings);
  if (route == ChoiceRoute::Clipboard || route == ChoiceRoute::ActiveFile) {
    PickGenerator generator = state.newPickGenerator();
    // A round belongs to a collection's path, so without SDBFile the plain random move is used
    // even with NoRepeat on.
    TSigRecord* picked = state.settings.NoRepeat.Is('+') && state.sigs.SDBFile
                             ? PickWithoutRepeat(state.sigs, *state.sigs.SDBFile, generator)
                             : MoveToRandomSig(state.sigs, generator);
    ShowWithNavigation(state, *picked);
  }
  return route;
}

EmailInfoNotice SendToActiveFile(const Settings& settings, const std::string& iniPath,
                                 std::optional<std::string_view> sig, ActiveSigWriter writer,
                                 std::string_view targetName) {
  // Comes first, so that a refused target is never written.
  RefuseProgramFileAsTarget(settings.ActiveFile, std::string(targetName), settings, iniPath);
  return NoticeFor(WriteActiveSigFile(sig, settings, writer), settings, writer);
}

}  // namespace tessivo
