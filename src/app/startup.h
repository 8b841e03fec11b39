#pragma once
// The program's start: settings, the first-start dialog, the first load.

#include <memory>

#include "core/sig_preload.h"
#include "dialogs/app_context.h"

namespace tessivo {

// Runs the start-up after the forms exist: reads the settings; without usable
// ones tells the user and shows the Options dialog modally; loads the SDB
// file and shows its first sig. A settings file that cannot be read, or a
// database that cannot be loaded, is told in the error box; the main window
// then opens without a list, so that File, Options can name another file.
// A preload started earlier gives the first load when it read the same file;
// whatever it holds is let go before StartUp returns.
void StartUp(AppContext& app, std::unique_ptr<SigPreload> preload = nullptr);

// The whole program: the application object, the forms, start-up, the event
// loop. Returns the exit status: 0 after the main window is closed, and 0 at
// once when the program runs already for the same settings file, whose
// window is brought to the front instead.
int RunTessivo(int argc, char** argv);

}  // namespace tessivo
