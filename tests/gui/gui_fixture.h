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
  GuiFixture() { state_.IniPath = dir_.file("config/tessivo/Tessivo.ini"); }
  void SetUp() override { CreateForms(app_); }

  TTessivoMain& main() { return *app_.Forms.TessivoMain; }

  // Writes a SigsDB file and loads it as start-up does.
  void LoadDatabase(std::string_view bytes) {
    state_.Settings.SigsDBFile = dir_.file("sigs.sdb");
    WriteBytes(state_.Settings.SigsDBFile, bytes);
    state_.Sigs.SDBFile = state_.Settings.SigsDBFile;
    LoadSharedSigs(state_);
    main().SigDisplay();
  }

  std::string MemoShown() { return main().MainMemo->toPlainText().toStdString(); }

  TempDir dir_;
  SharedState state_;
  FakeUiPlatform ui_;
  AppContext app_{state_, ui_, {}};
};

}  // namespace tessivo::test
