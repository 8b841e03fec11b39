// Start-up with the fake platform: no INI file, an INI naming a missing SDB
// file, an SDB file of three sigs.

#include <QApplication>
#include <QTimer>

#include "app/startup.h"
#include "gui_fixture.h"
#include "dialogs/options_dialog.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
using StartUpTest = test::GuiFixture;

void WriteIni(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  test::WriteBytes(path, text);
}

TEST_F(StartUpTest, ThreeSigsShowTheFirstWithTheirCommandStates) {
  test::WriteBytes(dir.file("q.sdb"), "one\0two\0three\0"s);
  WriteIni(state.iniPath, "[Files]\nSigsDBFile=" + dir.file("q.sdb") + "\n");
  ASSERT_EQ(StartUp(app), StartResult::Run);
  EXPECT_EQ(MemoShown(), "one");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(main().SBNext->isEnabled() && main().SigsNext->isEnabled());
  EXPECT_FALSE(main().SBPrev->isEnabled() || main().SigsFirst->isEnabled());
  EXPECT_TRUE(main().SigsChooserandom->isEnabled() && main().SigsDelete->isEnabled());
}

TEST_F(StartUpTest, MissingDatabaseShowsTheErrorAndFails) {
  WriteIni(state.iniPath, "[Files]\nSigsDBFile=" + dir.file("gone.sdb") + "\n");
  EXPECT_EQ(StartUp(app), StartResult::Failed);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_NE(ui.errors[0].find("File not found"), std::string::npos) << ui.errors[0];
  EXPECT_NE(ui.errors[0].find("gone.sdb"), std::string::npos);
  EXPECT_FALSE(main().isVisible());
}

TEST_F(StartUpTest, NoIniFileSaysSoThenShowsOptionsModallyAndStartsWithoutDatabase) {
  bool optionsWasModal = false;
  ui.onBox = [&](const test::FakeUiPlatform::Box&) {
    // The Options dialog opens once the box is answered; close it at once.
    QTimer::singleShot(0, [&] {
      optionsWasModal = app.forms.FileOptions->isModal() && app.forms.FileOptions->isVisible();
      app.forms.FileOptions->reject();
    });
  };
  EXPECT_EQ(StartUp(app), StartResult::Run);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "No INI settings, please configure options:");
  EXPECT_EQ(ui.boxes[0].kind, BoxKind::Information);
  EXPECT_TRUE(optionsWasModal);
  EXPECT_FALSE(main().isVisible()) << "the main window comes only after start-up";
  EXPECT_EQ(MemoShown(), "");
  EXPECT_FALSE(main().SBRandom->isEnabled());
  EXPECT_FALSE(main().SigsChooserandom->isEnabled());
  EXPECT_TRUE(main().SBAdd->isEnabled());
  EXPECT_TRUE(main().SigsChoose->isEnabled());
  EXPECT_FALSE(test::Exists(state.iniPath)) << "nothing is written";
}

}  // namespace
}  // namespace tessivo
