// Fortune files in and out: import FILE... and export FILE.

#include <new>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/sig_refusal.h"
#include "core/sig_sync.h"
#include "output/same_file.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/fortune_format.h"
#include "store/fortune_import.h"

namespace tessivo::cli {

namespace {

// "-" is standard input or output.
std::string FileName(const std::string& operand) { return operand == "-" ? "/dev/stdin" : operand; }

struct FortuneFile {
  std::vector<FortuneQuote> Quotes;
  bool Binary = false;  // it holds a NUL byte: not a fortune file, nothing taken from it
};

// A fortune file read as it comes, a quote at a time, so that no size is too
// large. Reading stops at the first NUL byte, so a device such as /dev/zero
// is not read for ever.
FortuneFile ReadFortuneFile(const std::string& path) {
  FortuneReader reader;
  try {
    ReadInChunks(path, ReadableKinds::RegularFileOrStream,
                 [&reader](std::string_view chunk) { return reader.Feed(chunk); });
    return {reader.Finish(), reader.binary()};
  } catch (const std::bad_alloc&) {
    throw IOError(iocode::OutOfMemory, path);
  }
}

std::string Plural(std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

void ImportCommand(Session& session, Args& args) {
  const std::vector<std::string> files = args.Operands();
  if (files.empty()) throw UsageError("missing the fortune file to import");
  bool allTaken = true;
  // Every file is read before the collection is locked: standard input or a
  // slow file must not keep the other writers waiting.
  std::vector<std::pair<std::string, FortuneFile>> read;
  for (const std::string& file : files) {
    try {
      read.emplace_back(file, ReadFortuneFile(FileName(file)));
    } catch (const IOError& e) {
      Complain(file + ": " + ReasonInWords(e) + "; nothing imported from it");
      allTaken = false;
    }
  }
  // Through the one transaction, as every change of the collection: the
  // quotes are added to the file as it is under the lock.
  SharedState held;
  held.Sigs.SDBFile = SigsDBPath(session);
  std::vector<std::string> summaries;  // told once the collection is saved
  bool edited = false;
  ChangeResult changed;
  try {
    changed = ChangeSharedSigs(held, true, ListHeld::ForThisChangeOnly, [&](SharedState& state, bool) {
      edited = true;
      if (HasDataAfterEndMark(state.Sigs)) Complain(EndMarkNotice(*state.Sigs.SDBFile));
      FortuneImporter importer(state.Sigs);
      std::size_t added = 0;
      for (const auto& [file, fortunes] : read) {
        if (fortunes.Binary) {
          Complain(file + ": not a fortune file (it holds NUL bytes); nothing imported from it");
          allTaken = false;
          continue;
        }
        const ImportReport report = importer.Import(fortunes.Quotes);
        for (const RefusedQuote& refused : report.Refused) {
          Complain(file + ":" + std::to_string(refused.Line) + ": the quote " +
                   RefusalText(refused.Reason, refused.Length) + "; not imported");
        }
        allTaken = allTaken && report.Refused.empty();
        added += report.Added;
        summaries.push_back(file + ": " + Plural(report.Added, "sig") + " added, " +
                            Plural(report.Duplicates, "duplicate") + " skipped, " +
                            std::to_string(report.Refused.size()) + " refused");
      }
      return added > 0;
    });
  } catch (const IOError& e) {
    if (!edited) throw;
    throw Failure(FileAndReason(e) + "; the SigsDB file is unchanged, nothing was imported");
  }
  if (changed.NotYetOnDisk) Complain(FileAndReason(*changed.NotYetOnDisk));
  for (const std::string& summary : summaries) session.PrintLine(summary);
  if (!allTaken) throw Failure("not everything was imported: see the messages above");
}

void ExportCommand(Session& session, Args& args) {
  const std::vector<std::string> operands = args.Operands();
  ExpectOperands(operands, 1, "the fortune file to write");
  SigList sigs;
  LoadCollection(session, sigs);
  // Standard output takes each quote as it comes; a file is replaced whole.
  const bool toStandardOutput = operands[0] == "-";
  std::string fortunes;
  std::int64_t number = 0;
  for (const TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    ++number;
    AppendFortuneQuote(fortunes, r->Text);
    if (toStandardOutput) {
      session.Write(fortunes);
      fortunes.clear();
    }
    if (SigRefusal why = CheckNewSigText(r->Text); why != SigRefusal::None) {
      Complain("sig " + std::to_string(number) + " " + RefusalText(why, r->Text.size()) + "; an import will refuse it");
    } else if (!SurvivesFortuneRoundTrip(r->Text)) {
      Complain("sig " + std::to_string(number) +
               " holds a line break without CR or a line holding only \"%\"; it will not read back the same");
    }
  }
  if (!toStandardOutput) {
    RefuseProgramFileAsTarget(operands[0], "the export file", session.Settings, session.IniPath);
    WriteFileAtomically(operands[0], fortunes);
  }
}

}  // namespace tessivo::cli
