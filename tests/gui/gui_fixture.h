#pragma once
// A fresh program for each form test: the shared state with its INI file in a
// temporary folder, the fake platform, and the six forms.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "core/sig_sync.h"
#include "dialogs/app_context.h"
#include "fake_ui_platform.h"
#include "temp_dir.h"

namespace tessivo::test {

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture() { state.iniPath = dir.file("config/tessivo/Tessivo.ini"); }
  void SetUp() override { CreateForms(app); }

  TTessivoMain& main() { return *app.forms.TessivoMain; }

  // Writes a SigsDB file and loads it as start-up does.
  void LoadDatabase(std::string_view bytes) {
    state.settings.SigsDBFile = dir.file("sigs.sdb");
    WriteBytes(state.settings.SigsDBFile, bytes);
    state.sigs.SDBFile = state.settings.SigsDBFile;
    LoadSharedSigs(state);
    main().SigDisplay();
  }

  std::string MemoShown() { return main().MainMemo->toPlainText().toStdString(); }

  TempDir dir;
  SharedState state;
  FakeUiPlatform ui;
  AppContext app{state, ui, {}};
};

}  // namespace tessivo::test
