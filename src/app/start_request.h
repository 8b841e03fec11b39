#pragma once
// What a start of the program asks for: the window, or one of its commands
// without the mouse, for a keyboard shortcut of the desktop: `tessivo
// --random` chooses a random sig as Choose random does, `tessivo --copy` puts
// the shown sig on the clipboard as Copy to clipboard does. A start for a
// settings file whose window is open hands the request to that window, which
// then owns the clipboard, and ends.

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "dialogs/app_context.h"

namespace tessivo {

enum class StartRequest { Window, Random, Copy };

// The request the arguments (those Qt left) name: none, --random or --copy.
// nullopt for anything else, or for more than one.
std::optional<StartRequest> ParseStartRequest(const QStringList& arguments);

// What --help prints, and what a wrong argument prints to stderr.
extern const char kStartUsage[];

// The word a later start sends to the running window, and back.
QByteArray RequestWord(StartRequest request);
std::optional<StartRequest> RequestFromWord(const QByteArray& word);

// Carries out a request in the program that shows the window. The window
// comes to the front only when asked for; a command leaves the focus where
// the user types (in a web mail, say). While a question waits for an answer
// no command runs behind it: the window and the question come to the front.
void CarryOut(AppContext& app, StartRequest request);

}  // namespace tessivo
