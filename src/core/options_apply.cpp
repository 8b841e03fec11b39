#include "core/options_apply.h"

#include <cerrno>

#include "core/collection_change.h"
#include "core/main_commands.h"
#include "core/sig_sync.h"
#include "platform/atomic_write.h"
#include "platform/fd_io.h"
#include "platform/file_open.h"
#include "platform/io_error.h"

namespace tessivo {

bool TakeOptionControls(Settings& settings, const OptionControls& controls) {
  settings.SigsDBFile = controls.SigsDBPath;
  if (settings.SigsDBFile.empty()) return false;
  settings.ActiveFile = controls.ActivePath;
  settings.UseEmInf = Flag(controls.UseEmInf ? "+" : "-");
  settings.UseActive = Flag(controls.ToFile ? "+" : "-");
  settings.SigIDChar = Flag(controls.SigID ? "Y" : "N");
  return true;
}

SigsDBFileState LookAtSigsDBFile(const std::string& path) {
  // A FIFO or a device is refused as every reader of the collection refuses
  // it: it is not an empty file to be made anew.
  struct stat st {};
  Fd fd;
  try {
    fd = OpenToRead(path, ReadableKinds::RegularFile, st);
  } catch (const IOError& e) {
    if (e.step() == IOStep::Open && e.systemError() == ENOENT) return SigsDBFileState::Missing;
    throw;
  }
  char byte = 0;
  const ssize_t n = ReadOnce(fd.get(), &byte, 1);
  if (n < 0) ThrowErrno(IOStep::Read, path);
  return n > 0 ? SigsDBFileState::HoldsData : SigsDBFileState::Empty;
}

namespace {

// A missing or empty SigsDB file made an empty collection, as a change of its own.
class StartEmptyCollection final : public EditWay {
 public:
  bool Adds() const override { return true; }
  bool HoldsList() const override { return false; }
  EditApplied Apply(const std::string& path, bool, const SigsDBVersion&) override {
    // Looked at again under the lock: another writer may have filled it meanwhile.
    if (LookAtSigsDBFile(path) == SigsDBFileState::HoldsData) return {};
    WriteFileAtomically(path, "");
    return {true, VersionWritten(path, ""), std::nullopt};
  }
};

// The settings already name the file: saying that nothing changed would be untrue.
AppError NotReady(const std::string& path) {
  return AppError("The settings were saved, but the sigs database " + path +
                  " is not ready: another program kept it locked. Press OK in File, Options again to make it ready.");
}

}  // namespace

bool SaveOptionsAndMakeReady(SharedState& state) {
  SaveSettings(state.Settings, state.IniPath);
  const std::string& path = state.Settings.SigsDBFile;
  state.Sigs.SDBFile = path;
  if (LookAtSigsDBFile(path) == SigsDBFileState::HoldsData) return false;
  try {
    StartEmptyCollection way;
    SigsDBVersion written;
    return ChangeCollection(path, state.LockWait, written, way, state.LockStop).Saved;
  } catch (const SigsDBLockBusy&) {
    throw NotReady(path);
  } catch (const SigsDBLockStopped&) {
    throw NotReady(path);
  }
}

bool LoadChosenSigsDB(SharedState& state, bool loadWhole) {
  if (!loadWhole) return FollowDiskChanges(state);
  try {
    LoadSharedSigs(state);
  } catch (...) {
    // The window must go on showing the record that commands act on.
    SigDisplay(state);
    throw;
  }
  SigDisplay(state);
  return true;
}

}  // namespace tessivo
