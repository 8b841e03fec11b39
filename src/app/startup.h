#pragma once
// The program's start: settings, the first-start dialog, the first load.

#include "dialogs/app_context.h"

namespace tessivo {

enum class StartResult { Run, Failed };

// Runs the start-up after the forms exist: reads the settings; without usable
// ones tells the user and shows the Options dialog modally; loads the SDB
// file and shows its first sig. Failed when the database cannot be loaded
// (the error box has been shown); the main window is then never shown.
StartResult StartUp(AppContext& app);

// The whole program: the application object, the forms, start-up, the event
// loop. Returns the exit status: 0 after the main window is closed, 1 when
// start-up failed.
int RunTessivo(int argc, char** argv);

}  // namespace tessivo
