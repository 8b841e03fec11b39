// Sending a sig on: random and choose print the active sig file a choice
// would write, or with --write rewrite the active sig file itself.

#include <algorithm>
#include <climits>
#include <vector>

#include "cli/commands.h"
#include "cli/sig_shape.h"
#include "output/active_sig.h"
#include "output/choice_route.h"
#include "output/random_pick.h"
#include "output/same_file.h"
#include "output/sig_frame.h"
#include "store/sig_match.h"

namespace tessivo::cli {
namespace {

// --dashes and --no-dashes put the "-- " line in or leave it out for this
// run, whatever SigIDChar says: a mail program that adds its own (mutt's
// sig_dashes) must not get two.
void TakeDashesOption(Session& session, Args& args) {
  const bool dashes = args.Flag("--dashes");
  const bool noDashes = args.Flag("--no-dashes");
  if (dashes && noDashes) throw UsageError("--dashes and --no-dashes exclude each other");
  if (dashes || noDashes) session.settings.SigIDChar = Flag(dashes ? "Y" : "N");
}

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
    // A mail program appends what it reads as it is: a closing blank line
    // with nothing after it would end every mail with an empty line.
    std::string_view printed = composed.bytes;
    if (composed.endsWithBlankLine) printed.remove_suffix(HandedOnForm(settings).LineEnd().size());
    session.Print(printed);
  }
  // Where the window would show a box or beep, the CLI says why on stderr.
  const bool named = NamesAFile(settings.EmailInfFile);
  if (NoticeFor(composed, settings, writer) != EmailInfoNotice::None) {
    Complain(named ? settings.EmailInfFile + ": cannot be opened; no e-mail info added to the end"
                   : "no e-mail info added to the end: EmailInfFile is not set");
  }
}

// What random prints after the sig and its closing line end: the blank
// line and the e-mail info lines, the same for every sig.
SigShape MeasureTail(const Settings& settings) {
  Settings withoutId = settings;
  withoutId.SigIDChar = Flag("N");
  const ComposedSig empty = ComposeActiveSig("", withoutId, ActiveSigWriter::WriteActiveSig);
  const std::size_t lineEnd = HandedOnForm(settings).LineEnd().size();
  std::string_view tail = std::string_view(empty.bytes).substr(lineEnd);  // the empty sig's closing line end
  if (empty.endsWithBlankLine) tail.remove_suffix(lineEnd);
  return MeasureSig(tail);
}

struct RandomFilter {
  std::optional<SigMatcher> match;
  std::optional<std::int64_t> maxLines;
  std::optional<std::int64_t> maxWidth;
  SigShape tail;  // measured only when a size limit is given

  bool Any() const { return match || maxLines || maxWidth; }
  // The size limits hold for everything printed after the "-- " line, so
  // that "four lines of 80 columns" is true of what the mail carries.
  bool Accepts(std::string_view text) const {
    if (match && !match->Matches(text)) return false;
    if (!maxLines && !maxWidth) return true;
    const SigShape shape = MeasureSig(text);
    const std::size_t lines = std::max<std::size_t>(shape.lines, 1) + tail.lines;  // an empty sig prints one line
    const std::size_t width = std::max(shape.width, tail.width);
    return (!maxLines || lines <= static_cast<std::uint64_t>(*maxLines)) &&
           (!maxWidth || width <= static_cast<std::uint64_t>(*maxWidth));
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
  TakeDashesOption(session, args);
  ExpectOperands(args.Operands(), 0, "");
  if (filter.maxLines || filter.maxWidth) filter.tail = MeasureTail(session.settings);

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
    if (fitting.size() > INT32_MAX)
      throw Failure(session.settings.SigsDBFile + ": holds more sigs than the program can count");
    picked = sigs.TextAt(
        fitting[static_cast<std::size_t>(DrawSigIndex(static_cast<std::int32_t>(fitting.size()), generator))]);
  }
  Send(session, picked, ActiveSigWriter::WriteActiveSig, write);
}

void ChooseCommand(Session& session, Args& args) {
  const bool write = args.Flag("--write");
  TakeDashesOption(session, args);
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  Send(session, SigNumber(session, OpenCollection(session), number), ActiveSigWriter::ChooseClick, write);
}

}  // namespace tessivo::cli
