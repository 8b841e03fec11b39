/*
 * Brings the program up and gives it its first list. RunTessivo settles the arguments and the
 * claim on the settings file before it builds any form, then StartUp loads the settings and binds
 * the database file. The list comes through TakeFirstList, or later through FirstListBehind when
 * the preload is still reading. Failures on the way end in RunWithoutList, so the window opens
 * even without a usable database. The SharedState made in RunTessivo is what these steps read and
 * fill.
 */
#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "app/first_list.h"
#include "app/languages.h"
#include "app/main_window.h"
#include "app/qt_ui_platform.h"
#include "app/single_window.h"
#include "app/start_request.h"
#include "core/sig_preload.h"
#include "core/sig_sync.h"
#include "dialogs/busy_work.h"
#include "dialogs/options_dialog.h"
#include "dialogs/speed_button_icons.h"
#include "output/same_file.h"
#include "platform/io_error.h"
#include "store/change_recording.h"
#include "store/report_io_error.h"

namespace tessivo {

namespace {

// The main window without a collection, as when no SigsDB file is set: File,
// Options can still name one.
void RunWithoutList(AppContext& app) {
  app.State.View.Disable(SigCommand::Random);
  app.Forms.TessivoMain->Refresh();
}

// A moved or mistyped database must not keep the user out: the window opens
// without a list, and the box says where the setting lives.
void CannotLoad(AppContext& app, const std::string& failure, const TellBox& tell) {
  SharedState& state = app.State;
  const std::string text = "Cannot load the sigs database " + state.Settings.SigsDBFile + ": " + failure +
                           ".\rChoose another one in File, Options; the setting is kept in " + state.IniPath;
  // The text is captured by value, since tell may show the box only after this function has
  // returned.
  tell([&app, text] { app.Ui.ErrorBox(text); });
  FreeSigs(state.Sigs);
  state.Sigs.SDBFile.reset();
  state.View.MemoText.clear();  // the first sig shown ahead of the list, if any
  RunWithoutList(app);
}

}  // namespace

void StartUp(AppContext& app, std::unique_ptr<SigPreload> preload) {
  SharedState& state = app.State;
  state.ReportReadFailure = [](std::int32_t code) { ReportIOError(code); };
  // StartUp runs before the main window is shown, so its own boxes cannot wait for that window to
  // get the focus; they open at once and block until answered.
  const TellBox now = [](const std::function<void()>& box) { box(); };
  try {
    LoadSettings(state.Settings, state.IniPath);
  } catch (const IOError& e) {
    // Not a first start: the settings are there, and must not be written over.
    app.Ui.ErrorBox("Cannot read the settings file " + state.IniPath + ": " + e.what());
    return RunWithoutList(app);
  }
  if (!state.Settings.SettingsFound) {
    app.Ui.MessageBox(QT_TRANSLATE_NOOP("BoxText", "No INI settings, please configure options:"), BoxKind::Information,
                      BoxButtons::Ok);
    app.Forms.FileOptions->RunFirstStart();
  }
  // Tested after the first-start dialog, so that a file named there is used in this same start,
  // and one left unset leads to a window without a list.
  if (state.Settings.SigsDBFile.empty()) return RunWithoutList(app);
  FreeSigs(state.Sigs);
  state.Sigs.SDBFile = state.Settings.SigsDBFile;
  try {
    // Checked before anything is loaded or the preload is used, so a SigsDBFile that names the INI
    // file is never taken as a collection here.
    RefuseSettingsFileAsSigsDB(state.Settings.SigsDBFile, state.IniPath);
  } catch (const AppError& e) {
    return CannotLoad(app, e.what(), now);
  }
  // Without a preload, with one that is finished, or with a file not worth showing ahead, the list
  // is taken below, before StartUp returns.
  if (preload != nullptr && !preload->Ready() && WorthShowingAhead(*state.Sigs.SDBFile)) {
    new FirstListBehind(app, std::move(preload));  // owned by the main window
    return;
  }
  TakeFirstList(app, preload.get(), now);
}

void TakeFirstList(AppContext& app, SigPreload* preload, const TellBox& tell) {
  SharedState& state = app.State;
  std::string failure;
  try {
    // HandTo is tried first; when it returns false, for instance because the first-start dialog
    // named another file than the preload read, the list is loaded here behind the busy display.
    if (preload == nullptr || !preload->HandTo(state))
      RunBusyWork(app.Forms.TessivoMain.get(), QString(), nullptr, [&state] { LoadSharedSigs(state); });
  } catch (const IOError& e) {
    failure = e.what();
  } catch (const AppError& e) {
    failure = e.what();
  } catch (const std::bad_alloc&) {
    failure = IOErrorText(iocode::OutOfMemory);
  }
  // An empty failure stands for success: the handlers above only note the text, and the one call
  // here cleans up for all of them.
  if (!failure.empty()) return CannotLoad(app, failure, tell);
  if (HasDataAfterEndMark(state.Sigs)) {
    const std::string notice = EndMarkNotice(state.Settings.SigsDBFile);
    tell([&app, notice] { app.Ui.MessageBox(notice, BoxKind::Warning, BoxButtons::Ok); });
  }
  app.Forms.TessivoMain->SigDisplay();
}

int RunTessivo(int argc, char** argv) {
  RecordChangesOfCollections(true);
  SharedState state;
  // It gets only the INI path, as the settings are not loaded until StartUp. It is made before
  // QApplication, so reading can overlap with the start of Qt.
  auto preload = std::make_unique<SigPreload>(state.IniPath);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("tessivo"));
  QApplication::setWindowIcon(ProgramIcon());
  const bool translated = !InstallTranslations().isEmpty();
  const std::optional<StartRequest> request = ParseStartRequest(QApplication::arguments());
  if (!request) {
    // Help counts only as the sole argument: "--help" prints to stdout and returns 0, while
    // "--help --copy" prints the same text to stderr and returns 2.
    const bool help = QApplication::arguments().size() == 2 && QApplication::arguments()[1] == QLatin1String("--help");
    std::fputs(kStartUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }

  SingleWindow single(state.IniPath);
  // Only Raised ends the program here; First and Alone both go on to open a window.
  if (single.ClaimWindow(RequestWord(*request)) == SingleWindow::Claim::Raised) return 0;

  QtUiPlatform ui;
  AppContext app{state, ui, {}};
  CreateForms(app);
  if (translated) MakeRoomForCaptions(app);
  // Connected after the forms exist, because CarryOut reaches into app.Forms, and before StartUp,
  // whose modal boxes run an event loop in which a later start's request can already arrive. A
  // word that is not known is ignored.
  QObject::connect(&single, &SingleWindow::requested, [&app](const QByteArray& word) {
    if (const std::optional<StartRequest> handed = RequestFromWord(word)) CarryOut(app, *handed);
  });
  StartUp(app, std::move(preload));
  app.Forms.TessivoMain->show();
  // The first start carries out its own command once its window is up.
  if (*request != StartRequest::Window) CarryOut(app, *request);
  return QApplication::exec();
}

}  // namespace tessivo
