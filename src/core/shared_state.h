#pragma once
// The state every form and command shares: the sig list with its file
// binding, the settings, where the INI file lives, and what the main window
// shows (the dialogs change the memo and the command states directly).
// Start-up makes one and hands it to everything; tests make a fresh one each.

#include <chrono>
#include <functional>
#include <string>

#include "core/main_view.h"
#include "output/random_pick.h"
#include "platform/stop_flag.h"
#include "settings/settings.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_lock.h"
#include "store/sigsdb_version.h"

namespace tessivo {

struct SharedState {
  SigList Sigs;
  SigsDBVersion SigsVersion;  // the state of SDBFile that sigs was loaded from or last saved as
  // How a read that fails at the first record is told: the window reports it
  // on standard output; without a reporter the thrown error is all there is.
  ReadFailureReport ReportReadFailure;
  tessivo::Settings Settings;
  std::string IniPath = DefaultIniPath();
  MainView View;
  // Makes the generator of one random pick: a fresh clock-seeded one each
  // time; tests hand in fixed seeds so that their picks repeat.
  std::function<PickGenerator()> NewPickGenerator = ClockSeededGenerator;
  // How long a change waits for another writer's lock on SDBFile.
  std::chrono::milliseconds LockWait = SigsDBLock::kDefaultWait;
  // Ends that wait early when stopped (the window's Cancel): the change then
  // throws SigsDBLockStopped and nothing is changed. Owned by whoever set it.
  const StopFlag* LockStop = nullptr;
};

}  // namespace tessivo
