#pragma once
// The program's start: settings, the first-start dialog, the first load.

#include <functional>
#include <memory>

#include "core/sig_preload.h"
#include "dialogs/app_context.h"

namespace tessivo {

// Runs the start-up after the forms exist: reads the settings; without usable
// ones tells the user and shows the Options dialog modally; loads the SigsDB
// file and shows its first sig. A settings file that cannot be read, or a
// database that cannot be loaded, is told in the error box; the main window
// then opens without a list, so that File, Options can name another file.
// A preload started earlier gives the first load when it read the same file.
// When it is still reading, the main window shows the first sig at once and
// takes the list over once the preload has read it (app/first_list.h);
// otherwise whatever the preload holds is let go before StartUp returns.
void StartUp(AppContext& app, std::unique_ptr<SigPreload> preload = nullptr);

// How a box the user did not ask for is shown: at once, or once the main
// window has the focus (TTessivoMain::TellWhenActive).
using TellBox = std::function<void(const std::function<void()>& box)>;

// The first list of the bound file: the preload's when it fits, otherwise
// loaded on a worker thread; then its first sig shown. A load that fails is
// told through tell, and the window goes on without a list.
void TakeFirstList(AppContext& app, SigPreload* preload, const TellBox& tell);

// The whole program: the application object, the forms, start-up, the event
// loop. Returns the exit status: 0 after the main window is closed, and 0 at
// once when the program runs already for the same settings file, whose
// window is brought to the front instead.
int RunTessivo(int argc, char** argv);

}  // namespace tessivo
