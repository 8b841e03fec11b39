#pragma once
// The state every form and command shares: the sig list with its file
// binding, the settings, and where the INI file lives. Start-up makes one and
// hands it to everything; tests make a fresh one each.

#include <string>

#include "settings/settings.h"
#include "store/sig_list.h"

namespace tessivo {

struct SharedState {
  SigList sigs;
  Settings settings;
  std::string iniPath = DefaultIniPath();
};

}  // namespace tessivo
