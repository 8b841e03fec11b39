#include "core/merge_conflicts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"
#include "platform/trash.h"
#include "store/kept_versions.h"
#include "store/sdb_format.h"
#include "store/sdb_lock.h"
#include "store/sig_list.h"
#include "store/sig_merge.h"

namespace tessivo {
namespace {

MergeSide SideOf(const std::vector<std::string_view>& texts, std::string_view afterEndMark,
                 const std::optional<UserHashKey>& key) {
  MergeSide side;
  side.texts = texts;
  side.afterEndMark = afterEndMark;
  // Without a key no version is kept: the hashes only need to tell texts apart.
  side.hashes = HashesOf(key.value_or(UserHashKey{}), texts);
  return side;
}

std::vector<std::string_view> TextsOf(const SigList& list) {
  std::vector<std::string_view> texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.push_back(r->Text);
  return texts;
}

std::string Sigs(std::size_t n) { return std::to_string(n) + (n == 1 ? " sig" : " sigs"); }

}  // namespace

MergeOutcome MergeConflictCopy(const std::string& collectionPath, const std::string& copyPath,
                               std::chrono::milliseconds lockWait) {
  const SdbLock lock(collectionPath, lockWait);
  struct stat collectionFile {
  }, copyFile{};
  if (::stat(collectionPath.c_str(), &collectionFile) == 0 && ::stat(copyPath.c_str(), &copyFile) == 0 &&
      collectionFile.st_dev == copyFile.st_dev && collectionFile.st_ino == copyFile.st_ino)
    throw AppError(copyPath + " is the sigs database itself, not a copy of it; nothing was merged");
  SigList collection;
  collection.SDBFile = collectionPath;
  if (::access(collectionPath.c_str(), F_OK) == 0 || errno != ENOENT) LoadSigs(collection);

  const ReadResult read = ReadFileBytes(copyPath);
  if (read.errorCode != 0) throw IOError(read.errorCode, copyPath);
  const std::string_view copyData = DataBeforeCtrlZ(read.data);
  std::vector<std::string_view> copyTexts;
  ForEachSdbRecordOfData(copyData, [&copyTexts](std::string_view text) { copyTexts.push_back(text); });

  const std::optional<UserHashKey> key = VersionKey();
  const MergeSide here = SideOf(TextsOf(collection), collection.DataAfterEndMark, key);
  const MergeSide there = SideOf(copyTexts, std::string_view(read.data).substr(copyData.size()), key);
  const KeptHistory history = key ? ReadKeptHistory(collectionPath) : KeptHistory();
  const std::vector<SigHashes>& kept = history.versions;
  const std::optional<std::size_t> base = FindMergeBase(kept, here.hashes, there.hashes, history.cameIn);
  const MergeResult merged = MergeSigs(base ? &kept[*base] : nullptr, here, there);

  SigList result;
  result.SDBFile = collectionPath;
  result.DataAfterEndMark = merged.afterEndMark;
  for (const std::string_view text : merged.texts) InsertAfterCurrent(result, text);  // each goes after the last
  MergeOutcome outcome{copyPath,
                       {},
                       merged.baseFound,
                       merged.broughtIn,
                       merged.removed,
                       merged.addedHere,
                       merged.addedThere,
                       merged.deleted,
                       merged.texts.size(),
                       std::nullopt};
  try {
    SaveSigs(result);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) throw;
    outcome.notYetOnDisk = e;
  }
  try {
    outcome.trashedAs = MoveToTrash(copyPath);
  } catch (const std::exception& e) {
    throw AppError(copyPath + " was merged into " + collectionPath + " but could not be moved to the trash (" +
                   e.what() + "): remove it yourself rather than merge it again");
  }
  return outcome;
}

std::string MergeSummary(const MergeOutcome& outcome) {
  return outcome.copy + " merged: " + Sigs(outcome.broughtIn) + " brought in, " + Sigs(outcome.removed) + " removed, " +
         Sigs(outcome.sigCount) + " in all; the copy is in the trash";
}

std::string NoBaseWarning(const MergeOutcome& outcome) {
  return "no version of the collection that " + outcome.copy +
         " grew from was kept on this machine, so every sig of both is kept: a sig deleted on one side is back";
}

}  // namespace tessivo
