#include "core/collection_change.h"

#include "platform/atomic_write.h"
#include "store/sigsdb_lock.h"

namespace tessivo {

bool MissingSigsDBStartsEmpty(bool adds, bool holdsList) { return adds && !holdsList; }

bool ChangedSince(const std::string& path, const SigsDBVersion& known, SigsDBVersion& now) {
  now = StatSigsDBVersion(path);
  // Only the same file with the same stamps needs its bytes hashed; any other
  // change is told by the stamps, and the load that follows hashes what it reads.
  if (now.Exists && known.Exists && now.Identity == known.Identity) now = ReadSigsDBVersion(path, known);
  return now != known;
}

SigsDBVersion VersionWritten(const std::string& path, std::string_view bytes) {
  try {
    SigsDBVersion version = StatSigsDBVersion(path);
    version.Hash = HashSigsDBBytes(bytes);
    return version;
  } catch (const IOError&) {
    return {};
  }
}

void RememberVersion(SigsDBVersion& lastSeen, const SigsDBVersion& seen) { lastSeen = seen; }

ChangeResult ChangeCollection(const std::string& path, std::chrono::milliseconds lockWait, SigsDBVersion& lastSeen,
                              EditWay& way, const StopFlag* stop) {
  for (int attempt = 1;; ++attempt) {
    // Taken anew each time: the lock is the file's, and the file is another one then.
    const SigsDBLock lock(path, lockWait, stop);
    const KeepPublishedFilesLocked untilTheChangeIsOver;
    SigsDBVersion now;
    const bool changed = ChangedSince(path, lastSeen, now);
    // The same file, told by stamps that may have settled since: the next look needs no read.
    if (!changed) RememberVersion(lastSeen, now);
    if (!now.Exists && !MissingSigsDBStartsEmpty(way.Adds(), way.HoldsList()))
      throw IOError(iocode::FileNotFound, path);
    try {
      EditApplied applied = way.Apply(path, changed, now);
      if (applied.Saved) RememberVersion(lastSeen, applied.Written);
      return {applied.Saved, std::move(applied.NotYetOnDisk)};
    } catch (const IOError& e) {
      // A sync program put its version in place while the edit was made:
      // the save left it there, and the edit is made again on it.
      if (e.code() != iocode::ReplacedMeanwhile || attempt == kChangeAttempts) throw;
    }
  }
}

}  // namespace tessivo
