// Changing the collection: add and delete, each through the one transaction
// the window uses too (core/collection_change), saved at once, atomically,
// under the collection's lock from reading it to saving it. tessivo-cli holds
// no list: the change is streamed through the file (store/sigsdb_stream_edit),
// so a collection of any size costs the same little memory.

#include <functional>
#include <utility>

#include "cli/commands.h"
#include "cli/sig_refusal.h"
#include "core/collection_change.h"
#include "core/shared_state.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/fortune_format.h"
#include "store/fortune_import.h"
#include "store/sigsdb_stream_edit.h"

namespace tessivo::cli {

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

// again: none the first time; the sig the change stands at when it is made
// again on the version another program put in place meanwhile.
using StreamEdit = std::function<StreamEditResult(const std::string& path, const StreamAnchor* again)>;

// The change streamed through the file, as the transaction's way to it.
class StreamedWay final : public EditWay {
 public:
  StreamedWay(bool adds, StreamEdit edit) : adds_(adds), edit_(std::move(edit)) {}
  bool Adds() const override { return adds_; }
  bool HoldsList() const override { return false; }
  EditApplied Apply(const std::string& path, bool, const SigsDBVersion&) override {
    result_ = edit_(path, again_ ? &*again_ : nullptr);
    if (result_.Outcome == StreamEditOutcome::Replaced) {
      again_ = result_.Anchor;
      throw IOError(iocode::ReplacedMeanwhile, path);  // the transaction makes the change again
    }
    if (result_.DataAfterEndMark) Complain(EndMarkNotice(path));
    return {result_.Outcome == StreamEditOutcome::Done, result_.Written, result_.NotYetOnDisk};
  }
  const StreamEditResult& Result() const { return result_; }

 private:
  bool adds_;
  StreamEdit edit_;
  StreamEditResult result_;
  std::optional<StreamAnchor> again_;
};

// Runs one change of the collection through the transaction the window uses
// too; a change made whose sync to disk failed is told as a warning: the
// command goes on as done, so that a retry does not make it twice.
const StreamEditResult& ChangeFromCli(const Session& session, StreamedWay& way) {
  SigsDBVersion lastSeen;  // tessivo-cli has seen no version before this change
  const ChangeResult changed = ChangeCollection(SigsDBPath(session), SharedState{}.LockWait, lastSeen, way);
  if (changed.NotYetOnDisk) Complain(FileAndReason(*changed.NotYetOnDisk));
  return way.Result();
}

}  // namespace

void AddCommand(Session& session, Args& args) {
  const std::optional<std::int64_t> after = args.NumberOption("--after");
  const std::vector<std::string> operands = args.Operands();
  if (operands.size() > 1) throw UsageError("unexpected \"" + operands[1] + "\" (quote a text of several words)");
  const std::string text = SigTextFromLines(operands.empty() ? ReadSigFromStandardInput() : operands[0]);
  if (SigRefusal why = CheckNewSigText(text); why != SigRefusal::None)
    throw Failure("the new sig " + RefusalText(why, text.size()) + "; nothing added");

  StreamedWay way(true, [&](const std::string& path, const StreamAnchor* again) {
    return InsertSigsDBRecord(path, after.value_or(kAfterTheLast), text, {}, again);
  });
  const StreamEditResult& added = ChangeFromCli(session, way);
  if (added.Outcome == StreamEditOutcome::NoSuchRecord) NoSuchSig(session, *after, added.Count);
  session.PrintLine(std::to_string(after ? *after + 1 : added.Count + 1));
}

void DeleteCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the sig number");
  const std::int64_t number = ParsePositive(operands[0], "the sig number");
  StreamedWay way(false, [&](const std::string& path, const StreamAnchor* again) {
    return DeleteSigsDBRecord(path, number - 1, std::nullopt, {}, again);
  });
  const StreamEditResult& deleted = ChangeFromCli(session, way);
  if (deleted.Outcome == StreamEditOutcome::NoSuchRecord) NoSuchSig(session, number, deleted.Count);
}

}  // namespace tessivo::cli
