// Sending a sig on: random and choose print the active sig file a choice
// would write, or with --write rewrite the active sig file itself.

#include <climits>
#include <vector>

#include "cli/commands.h"
#include "cli/sig_shape.h"
#include "output/active_sig.h"
#include "output/random_pick.h"
#include "output/choice_route.h"
#include "output/same_file.h"
#include "store/sig_match.h"

namespace tessivo::cli {
namespace {

void Send(Session& session, std::string_view text, ActiveSigWriter writer, bool write) {
  Settings settings = session.settings;
  ComposedSig composed;
  if (write) {
    settings.UseActive = Flag("+");  // --write is the choice of the active sig file
    if (!NamesAFile(settings.ActiveFile))
      throw Failure("no active sig file is set: name one as ActiveFile in the [Files] section of the INI file");
    const ChoiceRoute route =
        writer == ActiveSigWriter::ChooseClick ? RouteChoose(true, settings) : RouteRandom(true, settings);
    if (route == ChoiceRoute::SameFile) {
      throw Failure("the e-mail info file and the active sig file are the same file (" + settings.ActiveFile +
                    "): copying the info into it is not allowed; nothing written");
    }
    if (route != ChoiceRoute::ActiveFile)
      throw Failure("no active sig file: name one as ActiveFile in the [Files] section of the INI file");
    RefuseProgramFileAsTarget(settings.ActiveFile, "the active sig file", settings, session.iniPath);
    composed = WriteActiveSigFile(text, settings, writer);
  } else {
    composed = ComposeActiveSig(text, settings, writer);
    session.Print(composed.bytes);
  }
  // Where the window would show a box or beep, the CLI says why on stderr.
  const bool named = !settings.EmailInfFile.empty();
  if (NoticeFor(composed, settings, writer) != EmailInfoNotice::None) {
    Complain(named ? settings.EmailInfFile + ": cannot be opened; no e-mail info added to the end"
                   : "no e-mail info added to the end: EmailInfFile is not set");
  }
}

struct RandomFilter {
  std::optional<SigMatcher> match;
  std::optional<std::int64_t> maxLines;
  std::optional<std::int64_t> maxWidth;

  bool Any() const { return match || maxLines || maxWidth; }
  bool Accepts(std::string_view text) const {
    if (match && !match->Matches(text)) return false;
    if (!maxLines && !maxWidth) return true;
    const SigShape shape = MeasureSig(text);
    return (!maxLines || shape.lines <= static_cast<std::uint64_t>(*maxLines)) &&
           (!maxWidth || shape.width <= static_cast<std::uint64_t>(*maxWidth));
  }
};

}  // namespace

void RandomCommand(Session& session, Args& args) {
  const bool write = args.Flag("--write");
  const bool caseSensitive = args.Flag("--case-sensitive");
  RandomFilter filter;
  if (std::optional<std::string> text = args.Option("--match")) filter.match.emplace(*text, caseSensitive);
  filter.maxLines = args.NumberOption("--max-lines");
  filter.maxWidth = args.NumberOption("--max-width");
  ExpectOperands(args.Operands(), 0, "");

  SdbView sigs = OpenCollection(session);
  PickGenerator generator = ClockSeededGenerator();
  std::string picked;
  if (!filter.Any()) {
    // A second draw only when the index named a sig the file does not hold.
    for (std::optional<std::string> drawn; !drawn;) {
      const std::int64_t count = sigs.Count();
      if (count == 0) throw Failure(session.settings.SigsDBFile + ": holds no sigs");
      if (count > INT32_MAX)
        throw Failure(session.settings.SigsDBFile + ": holds more sigs than the program can count");
      drawn = sigs.At(DrawSigIndex(static_cast<std::int32_t>(count), generator) + 1);
      if (drawn) picked = std::move(*drawn);
    }
  } else {
    std::vector<std::uint64_t> fitting;  // offsets: the texts are read again, only the one picked
    sigs.ForEachAt([&](std::uint64_t offset, std::string_view text) {
      if (filter.Accepts(text)) fitting.push_back(offset);
    });
    if (fitting.empty()) throw Failure(session.settings.SigsDBFile + ": no sig matches and fits");
    if (fitting.size() > INT32_MAX) throw Failure(session.settings.SigsDBFile + ": holds more sigs than the program can count");
    picked = sigs.TextAt(
        fitting[static_cast<std::size_t>(DrawSigIndex(static_cast<std::int32_t>(fitting.size()), generator))]);
  }
  Send(session, picked, ActiveSigWriter::WriteActiveSig, write);
}

void ChooseCommand(Session& session, Args& args) {
  const bool write = args.Flag("--write");
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  Send(session, SigNumber(session, OpenCollection(session), number), ActiveSigWriter::ChooseClick, write);
}

}  // namespace tessivo::cli
