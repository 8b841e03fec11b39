#include "core/merge_conflicts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

#include "platform/file_identity.h"
#include "platform/file_io.h"
#include "platform/trash.h"
#include "store/change_history.h"
#include "store/change_log.h"
#include "store/sig_list.h"
#include "store/sigsdb_format.h"
#include "store/sigsdb_load_save.h"

namespace tessivo {
namespace {

std::string Sigs(std::size_t n) { return std::to_string(n) + (n == 1 ? " sig" : " sigs"); }

// Refuses a copy that could be anything but a SigsDB file a sync engine left.
void CheckCopy(const std::string& sigsDBPath, const std::string& copyPath, CopyOwner owner) {
  struct stat copy {};
  if (::lstat(copyPath.c_str(), &copy) != 0) ThrowErrno(IOStep::Status, copyPath);
  struct stat collection {};
  if (::stat(sigsDBPath.c_str(), &collection) == 0 && SameFile(collection, copy))
    throw AppError(copyPath + " is the SigsDB file itself, not a copy of it; nothing was merged");
  if (S_ISLNK(copy.st_mode))
    throw AppError(copyPath + " is a symbolic link, not a copy a sync program left; nothing was merged");
  if (!S_ISREG(copy.st_mode)) throw AppError(copyPath + " is not a regular file; nothing was merged");
  if (owner == CopyOwner::MustBeMine && copy.st_uid != ::geteuid())
    throw CopyOfAnotherUser(copyPath, copyPath +
                                          " belongs to another user; nothing was merged (tessivo-cli merge --force "
                                          "merges it if you trust it)");
}

struct CopySig {
  std::string_view Text;
  std::uint64_t AfterHash = 0;  // the text before it in the copy
};

// The sigs of the copy that no event names, and that the collection does not
// hold as many times without a name.
std::vector<CopySig> UnnamedExtras(const SigList& collection, std::string_view copyData, const ChangeHistory& history,
                                   const LogVector* copyHolds) {
  std::vector<CopySig> unnamed;
  std::unordered_map<std::uint64_t, std::size_t> ordinals;
  std::uint64_t before = 0;
  ForEachSigsDBRecordOfData(copyData, [&](std::string_view text) {
    const std::uint64_t hash = TextHash(text);
    // A named sig is as the logs say: in the collection, or deleted for good.
    const bool named = history.NamesText(hash) && history.Names(hash, history.CopyAt(hash, ordinals[hash], copyHolds));
    ++ordinals[hash];
    if (!named) unnamed.push_back({text, before});
    before = hash;
  });
  // As many of each text as the collection holds unnamed are there already.
  std::unordered_map<std::string_view, std::size_t> held;
  for (const CopySig& sig : unnamed) held.emplace(sig.Text, 0);
  for (const TSigRecord* r = collection.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    const auto found = held.find(r->Text);
    if (found != held.end()) ++found->second;
  }
  for (auto& [text, count] : held) {
    const std::size_t named = history.LiveNamedCopies(TextHash(text));
    count = count > named ? count - named : 0;
  }
  std::vector<CopySig> extras;
  for (const CopySig& sig : unnamed) {
    std::size_t& there = held[sig.Text];
    if (there > 0) {
      --there;
    } else {
      extras.push_back(sig);
    }
  }
  return extras;
}

// Inserts each sig after the first sig of the text before it in the copy
// (first when none was before it there, last when that text is gone).
void BringIn(SigList& collection, const std::vector<CopySig>& extras) {
  std::unordered_map<std::uint64_t, TSigRecord*> firstOf;
  for (const CopySig& sig : extras) firstOf.emplace(sig.AfterHash, nullptr);
  TSigRecord* last = nullptr;
  for (TSigRecord* r = collection.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    const auto found = firstOf.find(TextHash(r->Text));
    if (found != firstOf.end() && found->second == nullptr) found->second = r;
    last = r;
  }
  TSigRecord* previous = nullptr;  // the sig brought in just before, which a run of them follows
  std::uint64_t previousHash = 0;
  for (const CopySig& sig : extras) {
    TSigRecord* after = previous != nullptr && sig.AfterHash == previousHash ? previous : firstOf[sig.AfterHash];
    if (after == nullptr) after = last;
    previous = InsertAfterRecord(collection, sig.AfterHash == 0 && previous == nullptr ? nullptr : after, sig.Text);
    if (previous->Next == nullptr) last = previous;
    previousHash = TextHash(sig.Text);
  }
}

// Whether the list, caught up with every log, holds other bytes than the file
// it was loaded from or last saved as: the readers read the file as written.
bool BehindTheLogs(const SigList& list) { return HashSigsDBBytes(SerializeSigs(list)) != list.LoadedHash; }

}  // namespace

MergeOutcome MergeConflictCopy(SharedState& state, ListHeld held, const std::string& copyPath, CopyOwner owner) {
  MergeOutcome outcome;
  outcome.Copy = copyPath;
  const ChangeResult result = ChangeSharedSigs(state, true, held, [&](SharedState& shared, bool) {
    SigList& collection = shared.Sigs;
    CheckCopy(*collection.SDBFile, copyPath, owner);
    const ReadResult read = ReadFileBytes(copyPath);
    if (read.ErrorCode != 0) throw IOError(read.ErrorCode, copyPath);
    const ChangeHistory history(ReadChangeLogs(*collection.SDBFile));
    const std::optional<LogVector> copyHolds = history.HeldByFile(HashSigsDBBytes(read.Data));
    const std::vector<CopySig> extras =
        UnnamedExtras(collection, DataBeforeCtrlZ(read.Data), history, copyHolds ? &*copyHolds : nullptr);
    TSigRecord* const shown = collection.CurrentSig;
    BringIn(collection, extras);
    collection.CurrentSig = shown;  // records are only added: it is still in the list
    outcome.BroughtIn = extras.size();
    outcome.Described = copyHolds.has_value();
    return !extras.empty() || BehindTheLogs(collection);
  });
  outcome.NotYetOnDisk = result.NotYetOnDisk;
  outcome.SigCount = static_cast<std::size_t>(state.Sigs.SigCount);
  try {
    outcome.TrashedAs = MoveToTrash(copyPath);
  } catch (const std::exception& e) {
    throw AppError(copyPath + " was merged into " + *state.Sigs.SDBFile + " but could not be moved to the trash (" +
                   e.what() + "): remove it yourself; merging it again changes nothing");
  }
  return outcome;
}

std::optional<std::size_t> CatchUpCollection(SharedState& state, ListHeld held) {
  const ChangeResult result =
      ChangeSharedSigs(state, false, held, [](SharedState& shared, bool) { return BehindTheLogs(shared.Sigs); });
  if (!result.Saved) return std::nullopt;
  return static_cast<std::size_t>(state.Sigs.SigCount);
}

std::string MergeSummary(const MergeOutcome& outcome) {
  return outcome.Copy + " merged: " + Sigs(outcome.BroughtIn) + " brought in, " + Sigs(outcome.SigCount) +
         " in all; the copy is in the trash" +
         (outcome.Described ? "" : " (no log describes it: only what it had more was added, nothing deleted)");
}

}  // namespace tessivo
