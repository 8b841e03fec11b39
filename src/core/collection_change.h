#pragma once
// The one way to change the collection, for the window and tessivo-cli alike.
// A change runs these steps, in this order, all under the collection's lock:
//   1. take the lock: every writer holds it from its look at the file to the
//      save of the new one, so no writer saves over a change it has not seen;
//   2. learn whether the file changed since this writer last saw it;
//   3. catch up with the file;
//   4. apply one edit;
//   5. save;
//   6. remember the version the save wrote, so that the next change and the
//      window's watch on the file know it as this writer's own.
// Steps 3 to 5 are the edit's way to the file (EditWay): a list held in
// memory and saved whole (core/sig_sync), or a way that streams the file
// through the atomic writer. Whichever way, a failure leaves the file with
// its old bytes.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "platform/stop_flag.h"
#include "store/sigsdb_version.h"

namespace tessivo {

// What an edit's way did to the file.
struct EditApplied {
  bool Saved = false;     // false: the edit found nothing to do and nothing was written
  SigsDBVersion Written;  // when saved: the version of the file the save wrote
  // When saved: the new file is in place, but its sync to disk failed.
  std::optional<IOError> NotYetOnDisk;
};

class EditWay {
 public:
  virtual ~EditWay() = default;
  // The edit only adds sigs.
  virtual bool Adds() const = 0;
  // The writer keeps a list of the collection between changes (the window);
  // false when it reads the collection for this change alone.
  virtual bool HoldsList() const = 0;
  // Steps 3 to 5, under the lock. changed tells that the file is no longer
  // the version this writer last saw; now is its version at step 2 (exists
  // false: there is no file, and the edit starts an empty collection).
  // Throws IOError or AppError with the file unchanged.
  virtual EditApplied Apply(const std::string& path, bool changed, const SigsDBVersion& now) = 0;
};

// Whether a missing collection is started empty, to be created by the save,
// rather than reported as "File not found". Only an add made from nothing
// held starts one (tessivo-cli's add and import). A writer that holds a list
// loaded from the file finds it gone because another program removed it, or
// a sync tool is between deleting and writing it: writing its list back would
// undo that, so it waits for the file instead. A delete has nothing to remove.
bool MissingSigsDBStartsEmpty(bool adds, bool holdsList);

// Step 2: whether the file at path is no longer the version known, with its
// version now (exists false when there is none). The stamps tell by a stat
// alone, except while they are too fresh to prove anything: then the bytes
// are hashed (ReadSigsDBVersion). When unchanged, now is the version to keep
// instead of known. Throws IOError when the file cannot be looked at.
bool ChangedSince(const std::string& path, const SigsDBVersion& known, SigsDBVersion& now);

// The version of the file at path that a save has just written with bytes,
// taken without reading the file back: its stamps and the hash of the bytes.
// Unknown (no version) when the file cannot be looked at, so that the next
// look loads it again.
SigsDBVersion VersionWritten(const std::string& path, std::string_view bytes);

// The one place where a writer takes note of a version of the collection it
// has seen: after each load and after each save.
void RememberVersion(SigsDBVersion& lastSeen, const SigsDBVersion& seen);

struct ChangeResult {
  bool Saved = false;  // false: the edit found nothing to do
  std::optional<IOError> NotYetOnDisk;
};

// How often a change is made again when another program keeps replacing the
// file while it is saved, before the IOError ReplacedMeanwhile is told.
inline constexpr int kChangeAttempts = 4;

// Runs one change of the collection at path through way, waiting up to
// lockWait for another writer's lock, or until stop is stopped. lastSeen
// becomes the version written. Throws as SigsDBLock does (SigsDBLockBusy when
// another writer held the lock for the whole wait, SigsDBLockStopped), IOError
// "File not found" for a missing collection that is not started empty, and
// whatever the way throws; the file is unchanged then. A save never writes
// over a file the edit was not made on: when another program put its version
// in place meanwhile (a sync program), the edit is made again on that one.
ChangeResult ChangeCollection(const std::string& path, std::chrono::milliseconds lockWait, SigsDBVersion& lastSeen,
                              EditWay& way, const StopFlag* stop = nullptr);

}  // namespace tessivo
