/*
 * Sends a randomly picked sig on, and writes a sig to the active sig file. PickRandomSig asks for
 * the route first and draws nothing unless the sig is bound for the clipboard or that file. It
 * then shows the drawn record and passes its callback through HandOnAndCount, which fixes the
 * order of sending and counting. SendToActiveFile stands apart: it checks the target before it
 * writes.
 */
#include "core/send_sig.h"

#include <vector>

#include "core/main_commands.h"
#include "output/random_pick.h"
#include "output/same_file.h"
#include "output/sig_round.h"

namespace tessivo {

namespace {

// A record of the list not yet sent in the round, the candidates taken as tessivo-cli takes them.
TSigRecord* PickWithoutRepeat(SigList& sigs, SigRound& round, PickGenerator& generator) {
  // AlreadySent is told the texts in the order records is filled, so the index Pick returns fits
  // both; skipping a record in only one of them would shift the choice.
  std::vector<TSigRecord*> records;
  for (TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    records.push_back(r);
    round.AlreadySent(r->Text);
  }
  return records[round.Pick(records.size(), generator)];
}

}  // namespace

std::optional<IOError> HandOnAndCount(std::string_view picked, SigRound* round, const std::function<void()>& handOn) {
  // Kept outside the try: an IOError from handOn must reach the caller, not come back as a round
  // that could not be kept.
  handOn();
  if (round == nullptr) return std::nullopt;
  try {
    round->Keep(picked);
  } catch (const IOError& e) {
    return e;
  }
  return std::nullopt;
}

ChoiceRoute PickRandomSig(SharedState& state, const std::function<void(ChoiceRoute)>& handOn) {
  const ChoiceRoute route = RouteRandom(state.Sigs.FirstSig != nullptr, state.Settings);
  if (route != ChoiceRoute::Clipboard && route != ChoiceRoute::ActiveFile) return route;
  PickGenerator generator = state.NewPickGenerator();
  std::optional<SigRound> round;
  if (state.Settings.NoRepeat.Is('+') && state.Sigs.SDBFile) round.emplace(*state.Sigs.SDBFile);
  TSigRecord* picked =
      round ? PickWithoutRepeat(state.Sigs, *round, generator) : MoveToRandomSig(state.Sigs, generator);
  ShowWithNavigation(state, *picked);
  // The hand-on may load the list again; the round counts the text picked.
  const std::string text = round ? std::string(picked->Text) : std::string();
  // When this throws, the sig has already gone out, so a caller that simply tries again sends a
  // second one.
  if (std::optional<IOError> notKept = HandOnAndCount(text, round ? &*round : nullptr, [&] {
        if (handOn) handOn(route);
      }))
    throw *notKept;
  return route;
}

EmailInfoNotice SendToActiveFile(const Settings& settings, const std::string& iniPath,
                                 std::optional<std::string_view> sig, ActiveSigWriter writer,
                                 std::string_view targetName) {
  RefuseProgramFileAsTarget(settings.ActiveFile, std::string(targetName), settings, iniPath);
  return NoticeFor(WriteActiveSigFile(sig, settings, writer), settings, writer);
}

}  // namespace tessivo
