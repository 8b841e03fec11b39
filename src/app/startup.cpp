#include "app/startup.h"

#include <QApplication>

#include "app/main_window.h"
#include "app/qt_ui_platform.h"
#include "core/sig_sync.h"
#include "dialogs/speed_button_icons.h"
#include "platform/io_error.h"
#include "dialogs/options_dialog.h"

namespace tessivo {

StartResult StartUp(AppContext& app) {
  SharedState& state = app.state;
  LoadSettings(state.settings, state.iniPath);
  if (!state.settings.SettingsFound) {
    app.ui.MessageBox("No INI settings, please configure options:", BoxKind::Information, BoxButtons::Ok);
    app.forms.FileOptions->RunFirstStart();
  }
  if (state.settings.SigsDBFile.empty()) {
    state.view.Disable(SigCommand::Random);
    app.forms.TessivoMain->Refresh();
    return StartResult::Run;
  }
  state.sigs.SDBFile = state.settings.SigsDBFile;
  try {
    LoadSharedSigs(state);
  } catch (const IOError& e) {
    app.ui.ErrorBox("Cannot load the sigs database " + state.settings.SigsDBFile + ": " + e.what());
    return StartResult::Failed;
  }
  app.forms.TessivoMain->SigDisplay();
  return StartResult::Run;
}

int RunTessivo(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("tessivo"));
  QApplication::setWindowIcon(ProgramIcon());

  QtUiPlatform ui;
  SharedState state;
  AppContext app{state, ui, {}};
  CreateForms(app);
  if (StartUp(app) == StartResult::Failed) return 1;
  app.forms.TessivoMain->show();
  return QApplication::exec();
}

}  // namespace tessivo
