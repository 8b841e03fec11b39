#include "core/options_apply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/collection_change.h"
#include "core/main_commands.h"
#include "core/sig_sync.h"
#include "platform/file_io.h"
#include "platform/io_error.h"

namespace tessivo {

bool TakeOptionControls(Settings& settings, const OptionControls& controls) {
  settings.SigsDBFile = controls.sigsDBPath;
  if (settings.SigsDBFile.empty()) return false;
  settings.ActiveFile = controls.activePath;
  settings.UseEmInf = Flag(controls.useEmInf ? "+" : "-");
  settings.UseActive = Flag(controls.toFile ? "+" : "-");
  settings.SigIDChar = Flag(controls.sigID ? "Y" : "N");
  return true;
}

SigsDBFileState LookAtSigsDBFile(const std::string& path) {
  // Never waits: a FIFO without a writer reads as empty instead of hanging OK.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return SigsDBFileState::Missing;
    ThrowErrno(path);
  }
  char byte = 0;
  ssize_t n = 0;
  do {
    n = ::read(fd, &byte, 1);
  } while (n < 0 && errno == EINTR);
  const int readError = errno;
  ::close(fd);
  if (n < 0 && readError != EAGAIN) {
    errno = readError;
    ThrowErrno(path);
  }
  return n > 0 ? SigsDBFileState::HoldsData : SigsDBFileState::Empty;
}

namespace {

// A missing or empty SigsDB file made an empty collection, as a change of its own.
class StartEmptyCollection final : public EditWay {
 public:
  bool Adds() const override { return true; }
  bool HoldsList() const override { return false; }
  EditApplied Apply(const std::string& path, bool, const SdbVersion&) override {
    // Looked at again under the lock: another writer may have filled it meanwhile.
    if (LookAtSigsDBFile(path) == SigsDBFileState::HoldsData) return {};
    WriteFileAtomically(path, "");
    return {true, VersionWritten(path, ""), std::nullopt};
  }
};

}  // namespace

bool SaveOptionsAndLoad(SharedState& state, bool sigsDBChanged) {
  SaveSettings(state.settings, state.iniPath);
  const std::string& path = state.settings.SigsDBFile;
  state.sigs.SDBFile = path;
  bool created = false;
  if (LookAtSigsDBFile(path) != SigsDBFileState::HoldsData) {
    try {
      StartEmptyCollection way;
      SdbVersion written;
      created = ChangeCollection(path, state.lockWait, written, way).saved;
    } catch (const SdbLockBusy&) {
      // The settings already name the file: saying that nothing changed would be untrue.
      throw AppError("The settings were saved, but the sigs database " + path +
                     " is not ready: another program kept it locked. Press OK in File, Options again to " +
                     "make it ready.");
    }
  }
  if (!created && !sigsDBChanged) return FollowDiskChanges(state);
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
