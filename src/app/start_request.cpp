/*
 * Turns the command line of a start into a request, and the request into the word that travels to
 * the running window and back. The process that shows the window passes its own request, or one
 * handed on by a later start, to CarryOut. That either raises the window or calls the main form's
 * button handlers, so a command does the same work as a click.
 */
#include "app/start_request.h"

#include <QApplication>
#include <QTimer>
#include <array>
#include <utility>

#include "app/main_window.h"
#include "app/single_window.h"

namespace tessivo {
namespace {

// How often a command handed on while the first list is still read looks again.
constexpr int kListWaitMs = 50;

// Both conversions read this table. A word must hold no space, because the receiving side splits
// its line at spaces and takes only the first part as the request.
constexpr std::array<std::pair<StartRequest, const char*>, 3> kWords = {{
    {StartRequest::Window, "raise"},
    {StartRequest::Random, "random"},
    {StartRequest::Copy, "copy"},
}};

// The main window goes first so that the modal box ends up in front of it. A main window not yet
// visible is left alone: a request can arrive while a start-up box is still open.
void RaiseRunning(AppContext& app) {
  TTessivoMain& main = *app.Forms.TessivoMain;
  if (main.isVisible()) RaiseWindow(main);
  if (QWidget* waiting = QApplication::activeModalWidget()) RaiseWindow(*waiting);
}

}  // namespace

const char kStartUsage[] =
    "Usage: tessivo [--random | --copy]\n"
    "  --random  choose a random sig, as Choose random does (to the clipboard or the active sig file)\n"
    "  --copy    put the shown sig on the clipboard, as Copy to clipboard does\n"
    "With Tessivo running, the running window does it; the command ends at once.\n";

// The program's name counts as the first argument, so "--copy" alone makes two, and "--random
// --copy" makes three and gives nullopt.
std::optional<StartRequest> ParseStartRequest(const QStringList& arguments) {
  if (arguments.size() <= 1) return StartRequest::Window;
  if (arguments.size() > 2) return std::nullopt;
  if (arguments[1] == QLatin1String("--random")) return StartRequest::Random;
  if (arguments[1] == QLatin1String("--copy")) return StartRequest::Copy;
  return std::nullopt;
}

QByteArray RequestWord(StartRequest request) {
  for (const auto& [known, word] : kWords)
    if (known == request) return word;
  return {};
}

std::optional<StartRequest> RequestFromWord(const QByteArray& word) {
  for (const auto& [request, known] : kWords)
    if (word == known) return request;
  return std::nullopt;
}

void CarryOut(AppContext& app, StartRequest request) {
  if (request == StartRequest::Window || QApplication::activeModalWidget() != nullptr) return RaiseRunning(app);
  TTessivoMain& main = *app.Forms.TessivoMain;
  // The first start's own command picks from the whole list, once it is in.
  if (main.FirstListPending()) {
    // Each look starts again from the top, so a box opened in the meantime turns the command into
    // a raise. Tied to main, the timer does not fire once the window is gone.
    QTimer::singleShot(kListWaitMs, &main, [&app, request] { CarryOut(app, request); });
    return;
  }
  if (request == StartRequest::Random) main.RandomBtnClick();
  if (request == StartRequest::Copy) main.CopyToClipClick();
}

}  // namespace tessivo
