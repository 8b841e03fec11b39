/*
 * Loads the collection on a worker thread into a private SharedState, then moves the list to the
 * caller's. Joining first lets HandTo read loaded_ and whole_ without a lock.
 */
#include "core/sig_preload.h"

#include <exception>

#include "core/sig_sync.h"

namespace tessivo {

SigPreload::SigPreload(const std::string& iniPath) : thread_([this, iniPath] { Load(iniPath); }) {}

SigPreload::~SigPreload() {
  // Destroying a joinable std::thread would terminate the program.
  if (thread_.joinable()) thread_.join();
}

void SigPreload::Load(const std::string& iniPath) {
  try {
    LoadSettings(loaded_.settings, iniPath);
    // whole_ stays false here, so HandTo refuses.
    if (!loaded_.settings.SettingsFound || loaded_.settings.SigsDBFile.empty()) return;
    loaded_.sigs.SDBFile = loaded_.settings.SigsDBFile;
    LoadSharedSigs(loaded_);
    whole_ = !loaded_.sigs.ReadIncompletely;
  } catch (...) {
    // The window's own load meets the same failure and reports it.
    whole_ = false;
  }
}

bool SigPreload::HandTo(SharedState& state) {
  if (thread_.joinable()) thread_.join();
  const bool fits = whole_ && loaded_.sigs.SDBFile == state.sigs.SDBFile;
  if (fits) {
    MoveSigs(state.sigs, loaded_.sigs);
    state.sigsVersion = loaded_.sigsVersion;
  }
  FreeSigs(loaded_.sigs);
  // The list is gone, so a second call returns false.
  whole_ = false;
  return fits;
}

}  // namespace tessivo
