// Sending a sig on: random and choose print a sig framed as a choice frames
// it, or with --write rewrite the active sig file itself.

#include <climits>
#include <vector>

#include "cli/commands.h"
#include "cli/sig_shape.h"
#include "core/send_sig.h"
#include "output/random_pick.h"
#include "output/sig_frame.h"
#include "output/sig_round.h"
#include "store/sig_match.h"

namespace tessivo::cli {
namespace {

// What a send hands on: printed as LinuxText or, with --html, as the HTML
// fragment (which never holds a "-- " line), or written with --write in the
// active sig file's own form.
struct SendForm {
  bool Write = false;
  TextForm Printed = TextForm::LinuxText;
};

// --dashes and --no-dashes put the "-- " line in or leave it out for this
// run, whatever SigIDChar says: a mail program that adds its own (mutt's
// sig_dashes) must not get two.
SendForm TakeSendOptions(Session& session, Args& args) {
  const bool write = args.Flag("--write");
  const bool html = args.Flag("--html");
  const bool dashes = args.Flag("--dashes");
  const bool noDashes = args.Flag("--no-dashes");
  if (dashes && noDashes) throw UsageError("--dashes and --no-dashes exclude each other");
  if (html && dashes) throw UsageError("--html prints no \"-- \" line: leave out --dashes");
  if (html && write) {
    throw UsageError("--html prints; --write writes HTML when the active sig file's name ends in .html or .htm");
  }
  if (dashes || noDashes) session.Settings.SigIDChar = Flag(dashes ? "Y" : "N");
  return {.Write = write, .Printed = html ? TextForm::Html : TextForm::LinuxText};
}

// Where the window would show a box or beep, the CLI says why on stderr.
void TellOfMissingEmailInfo(EmailInfoNotice notice, const Settings& settings) {
  if (notice == EmailInfoNotice::None) return;
  Complain(settings.EmailInfFile + ": cannot be opened; no e-mail info added to the end");
}

// Prints sig (LinuxText whatever WindowsText says, or HTML), or with --write rewrites
// the active sig file in its own form, as the window does. No sig (nullopt)
// hands on the frame alone: the e-mail info block, with the "-- " line before
// it when that is on.
void Send(Session& session, std::optional<std::string_view> sig, ActiveSigWriter writer, SendForm form) {
  Settings settings = session.Settings;
  if (!form.Write) {
    const ComposedSig composed = ComposeActiveSig(sig, settings, writer, form.Printed);
    session.Print(composed.Bytes);
    return TellOfMissingEmailInfo(NoticeFor(composed, settings, writer), settings);
  }
  settings.UseActive = Flag("+");  // --write is the choice of the active sig file
  if (!NamesAFile(settings.ActiveFile))
    throw Failure("no active sig file is set: name one as ActiveFile in the [Files] section of the INI file");
  // With a sig, a collection and an active sig file, the same file is the one refusal left.
  if (RouteFor(writer, true, settings) == ChoiceRoute::SameFile) {
    throw Failure("the e-mail info file and the active sig file are the same file (" + settings.ActiveFile +
                  "): copying the info into it is not allowed; nothing written");
  }
  TellOfMissingEmailInfo(SendToActiveFile(settings, session.IniPath, sig, writer, "the active sig file"), settings);
}

// No sig matches and fits: a mail still gets the e-mail info block, never
// a "-- " line with nothing after it. With no info block to hand on alone
// the run fails and nothing is printed or written.
void SendWithoutSig(Session& session, SendForm form) {
  const bool write = form.Write;
  const std::string why = session.Settings.SigsDBFile + ": no sig matches and fits";
  const ComposedSig frame =
      ComposeActiveSig(std::nullopt, session.Settings, ActiveSigWriter::WriteActiveSig, TextForm::LinuxText);
  if (frame.Bytes.empty()) {
    TellOfMissingEmailInfo(NoticeFor(frame, session.Settings, ActiveSigWriter::WriteActiveSig), session.Settings);
    throw Failure(why + (write ? "; nothing written" : "; nothing printed"));
  }
  Send(session, std::nullopt, ActiveSigWriter::WriteActiveSig, form);
  Complain(why + (write ? "; the active sig file holds the e-mail info alone" : "; the e-mail info alone printed"));
}

// How wide the e-mail info lines print: the same for every sig.
std::size_t EmailInfoWidth(const Settings& settings) {
  Settings infoOnly = settings;
  infoOnly.SigIDChar = Flag("N");
  return MeasureSig(
             ComposeActiveSig(std::nullopt, infoOnly, ActiveSigWriter::WriteActiveSig, TextForm::LinuxText).Bytes)
      .Width;
}

struct RandomFilter {
  std::optional<SigMatcher> Match;
  std::optional<std::int64_t> MaxLines;
  std::optional<std::int64_t> MaxWidth;

  bool Any() const { return Match || MaxLines || MaxWidth; }
  // The size limits hold for the sig's lines as printed, the part that
  // changes from mail to mail: the "-- " line and the e-mail info block are
  // the same in every mail.
  bool Accepts(std::string_view text) const {
    if (Match && !Match->Matches(text)) return false;
    if (!MaxLines && !MaxWidth) return true;
    const SigShape shape = MeasureSig(LinuxText(false, text, ""));
    return (!MaxLines || shape.Lines <= static_cast<std::uint64_t>(*MaxLines)) &&
           (!MaxWidth || shape.Width <= static_cast<std::uint64_t>(*MaxWidth));
  }
};

}  // namespace

void RandomCommand(Session& session, Args& args) {
  const SendForm form = TakeSendOptions(session, args);
  const bool noRepeat = args.Flag("--no-repeat");
  const bool caseSensitive = args.Flag("--case-sensitive");
  RandomFilter filter;
  if (std::optional<std::string> text = args.Option("--match")) filter.Match.emplace(*text, caseSensitive);
  filter.MaxLines = args.NumberOption("--max-lines");
  filter.MaxWidth = args.NumberOption("--max-width");
  ExpectOperands(args.Operands(), 0, "");
  if (filter.MaxWidth) {
    // No choice of sig can narrow the e-mail info; the user can.
    const std::size_t infoWidth = EmailInfoWidth(session.Settings);
    if (infoWidth > static_cast<std::uint64_t>(*filter.MaxWidth)) {
      Complain(session.Settings.EmailInfFile + ": an e-mail info line is " + std::to_string(infoWidth) +
               " characters wide, more than --max-width " + std::to_string(*filter.MaxWidth));
    }
  }

  SigsDBView sigs = OpenCollection(session);
  std::optional<SigRound> round;
  if (noRepeat) round.emplace(session.Settings.SigsDBFile);
  PickGenerator generator = ClockSeededGenerator();
  std::string picked;
  if (!filter.Any() && !round) {
    // A second draw only when the index named a sig the file does not hold.
    for (std::optional<std::string> drawn; !drawn;) {
      const std::int64_t count = sigs.Count();
      if (count == 0) throw Failure(session.Settings.SigsDBFile + ": holds no sigs");
      if (count > INT32_MAX)
        throw Failure(session.Settings.SigsDBFile + ": holds more sigs than the program can count");
      drawn = sigs.At(DrawSigIndex(static_cast<std::int32_t>(count), generator) + 1);
      if (drawn) picked = std::move(*drawn);
    }
  } else {
    std::vector<std::uint64_t> fitting;  // offsets: the texts are read again, only the one picked
    sigs.ForEachAt([&](std::uint64_t offset, std::string_view text) {
      if (!filter.Accepts(text)) return;
      fitting.push_back(offset);
      if (round) round->AlreadySent(text);
    });
    if (fitting.empty() && filter.Any()) return SendWithoutSig(session, form);
    if (fitting.empty()) throw Failure(session.Settings.SigsDBFile + ": holds no sigs");
    if (fitting.size() > INT32_MAX)
      throw Failure(session.Settings.SigsDBFile + ": holds more sigs than the program can count");
    const std::size_t index =
        round ? round->Pick(fitting.size(), generator)
              : static_cast<std::size_t>(DrawSigIndex(static_cast<std::int32_t>(fitting.size()), generator));
    picked = sigs.TextAt(fitting[index]);
  }
  const auto send = [&] { Send(session, picked, ActiveSigWriter::WriteActiveSig, form); };
  if (std::optional<IOError> notKept = HandOnAndCount(picked, round ? &*round : nullptr, send))
    Complain(FileAndReason(*notKept) + "; the sig was sent, but the round does not know it, so it may come again soon");
}

void ChooseCommand(Session& session, Args& args) {
  const SendForm form = TakeSendOptions(session, args);
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  Send(session, SigNumber(session, OpenCollection(session), number), ActiveSigWriter::ChooseClick, form);
}

}  // namespace tessivo::cli
