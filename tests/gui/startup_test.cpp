// Start-up with the fake platform: no INI file, one that cannot be read, an
// INI naming a SigsDB file that cannot be loaded, a SigsDB file of three sigs.

#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <future>
#include <memory>

#include "app/startup.h"
#include "core/sig_preload.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
using StartUpTest = test::GuiFixture;

// The folder is made first because an ofstream does not create one, and WriteBytes does not report
// a failed open.
void WriteIni(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  test::WriteBytes(path, text);
}

TEST_F(StartUpTest, ThreeSigsShowTheFirstWithTheirCommandStates) {
  test::WriteBytes(dir_.file("q.sdb"), "one\0two\0three\0"s);
  WriteIni(state_.IniPath, "[Files]\nSigsDBFile=" + dir_.file("q.sdb") + "\n");
  StartUp(app_);
  EXPECT_EQ(MemoShown(), "one");
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(main().SBNext->isEnabled() && main().SigsNext->isEnabled());
  EXPECT_FALSE(main().SBPrev->isEnabled() || main().SigsFirst->isEnabled());
  EXPECT_TRUE(main().SigsChooserandom->isEnabled() && main().SigsDelete->isEnabled());
}

TEST_F(StartUpTest, DataAfterAnEndMarkIsToldOnceInABoxAndKeptBySaves) {
  test::WriteBytes(dir_.file("q.sdb"),
                   "one\0\x1a"
                   "hidden\0"s);
  WriteIni(state_.IniPath, "[Files]\nSigsDBFile=" + dir_.file("q.sdb") + "\n");
  StartUp(app_);
  EXPECT_EQ(MemoShown(), "one");
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Warning);
  EXPECT_NE(ui_.Boxes[0].Text.find(dir_.file("q.sdb")), std::string::npos) << ui_.Boxes[0].Text;
  EXPECT_NE(ui_.Boxes[0].Text.find("end-of-file mark"), std::string::npos) << ui_.Boxes[0].Text;
  InsertAfterCurrent(state_.Sigs, "two");
  SaveSigs(state_.Sigs);
  EXPECT_EQ(test::ReadBytes(dir_.file("q.sdb")),
            "one\0two\0\x1a"
            "hidden\0"s);
  EXPECT_EQ(ui_.Boxes.size(), 1u) << "told once, at the load";
}

// The window with no list, as when no SigsDB file is set, so File, Options can name another one.
void ExpectNoList(TTessivoMain& main, const std::string& memo) {
  EXPECT_EQ(memo, "");
  EXPECT_FALSE(main.SBRandom->isEnabled());
  EXPECT_TRUE(main.SBAdd->isEnabled());
}

// A collection large enough to be shown before its list is in: first, a run
// of sigs, last.
std::string LargeCollection(const std::string& first, const std::string& last) {
  std::string bytes = first + '\0';
  const std::string filler = std::string(999, 'x') + '\0';
  while (bytes.size() < kShowAheadFrom) bytes += filler;
  return bytes + last + '\0';
}

// A preload that has not read the file when the window is built (a large
// collection): the window shows the first sig at once, read on its own, with
// the commands that need the whole list waiting, disabled, and its event loop
// going; once the list is in, they act on the whole of it.
TEST_F(StartUpTest, AListStillLoadingShowsItsFirstSigAtOnceAndNavigatesWholeOnceIn) {
  test::WriteBytes(dir_.file("q.sdb"), LargeCollection("one", "last"));
  WriteIni(state_.IniPath, "[Files]\nSigsDBFile=" + dir_.file("q.sdb") + "\n");
  std::promise<void> letGo;
  std::shared_future<void> held = letGo.get_future().share();
  StartUp(app_, std::make_unique<SigPreload>(state_.IniPath, [held] { held.wait(); }));
  main().show();

  EXPECT_EQ(MemoShown(), "one");
  for (QToolButton* waits : {main().SBNext, main().SBLast, main().SBAdd, main().SBDelete, main().SBRandom,
                             main().SBChoose, main().SBCopyToClip, main().SBFind})
    EXPECT_FALSE(waits->isEnabled()) << waits->objectName().toStdString();
  EXPECT_FALSE(main().SigsNext->isEnabled() || main().EditFind->isEnabled());
  EXPECT_TRUE(main().SBOptions->isEnabled() && main().Options->isEnabled());
  bool answered = false;
  QTimer::singleShot(0, [&] { answered = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(answered) << "the event loop goes on while the list loads";
  main().NextClick();  // a handler reached all the same finds no list to move in
  EXPECT_EQ(MemoShown(), "one");

  letGo.set_value();
  QElapsedTimer waited;
  waited.start();
  while (!main().SBNext->isEnabled() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(main().SBNext->isEnabled()) << "the list never came in";
  EXPECT_GT(state_.Sigs.SigCount, 8000);
  EXPECT_TRUE(main().SBFind->isEnabled() && main().SBAdd->isEnabled() && main().SigsChooserandom->isEnabled());
  EXPECT_FALSE(main().SBPrev->isEnabled());
  main().NextClick();
  EXPECT_EQ(MemoShown(), std::string(999, 'x'));
  main().LastClick();
  EXPECT_EQ(MemoShown(), "last");
  EXPECT_TRUE(ui_.Boxes.empty() && ui_.Errors.empty());
}

// The file the list was being read from turned into one that cannot be read:
// the box tells it, and the window goes on without a list.
TEST_F(StartUpTest, AListThatCannotBeReadOnceTheFirstSigIsShownIsToldAndLeavesNoList) {
  const std::string db = dir_.file("q.sdb");
  test::WriteBytes(db, LargeCollection("one", "two"));
  WriteIni(state_.IniPath, "[Files]\nSigsDBFile=" + db + "\n");
  std::promise<void> letGo;
  std::shared_future<void> held = letGo.get_future().share();
  StartUp(app_, std::make_unique<SigPreload>(state_.IniPath, [held] { held.wait(); }));
  EXPECT_EQ(MemoShown(), "one");
  std::filesystem::remove(db);
  std::filesystem::create_directory(db);
  letGo.set_value();
  QElapsedTimer waited;
  waited.start();
  while (ui_.Errors.empty() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(ui_.Errors.size(), 1u);
  EXPECT_NE(ui_.Errors[0].find("Cannot load the sigs database " + db + ": "), std::string::npos) << ui_.Errors[0];
  ExpectNoList(main(), MemoShown());
  EXPECT_TRUE(main().SBFind->isEnabled());
}

struct LockoutRow {
  const char* Name;
  const char* DbFile;  // made as a FIFO when named "fifo.sdb"; "INI" is the settings file; missing otherwise
  const char* Reason;
};

class StartUpLockout : public test::GuiFixture, public ::testing::WithParamInterface<LockoutRow> {};

TEST_P(StartUpLockout, DatabaseThatCannotBeLoadedIsToldAndTheWindowOpensWithoutAList) {
  const std::string db = std::string(GetParam().DbFile) == "INI" ? state_.IniPath : dir_.file(GetParam().DbFile);
  if (std::string(GetParam().DbFile) == "fifo.sdb") {
    ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0);
  }
  const std::string ini = "[Files]\nSigsDBFile=" + db + "\n";
  WriteIni(state_.IniPath, ini);
  StartUp(app_);
  ASSERT_EQ(ui_.Errors.size(), 1u);
  EXPECT_NE(ui_.Errors[0].find("Cannot load the sigs database " + db + ": " + GetParam().Reason), std::string::npos)
      << ui_.Errors[0];
  EXPECT_NE(ui_.Errors[0].find(state_.IniPath), std::string::npos) << "the box says where the setting lives";
  EXPECT_TRUE(ui_.Boxes.empty()) << "not a first start";
  ExpectNoList(main(), MemoShown());
  EXPECT_EQ(test::ReadBytes(state_.IniPath), ini);
}

INSTANTIATE_TEST_SUITE_P(Files, StartUpLockout,
                         ::testing::Values(LockoutRow{"missing", "gone.sdb", "File not found"},
                                           LockoutRow{"fifo", "fifo.sdb", "Not a regular file"},
                                           LockoutRow{"settingsFile", "INI", "The sigs database " /* + db */}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(StartUpTest, SettingsFileThatCannotBeReadIsToldNotTakenForAFirstStart) {
  // A folder where the INI file should be: it cannot be read, also by root.
  std::filesystem::create_directories(state_.IniPath);
  StartUp(app_);
  ASSERT_EQ(ui_.Errors.size(), 1u);
  EXPECT_EQ(ui_.Errors[0], "Cannot read the settings file " + state_.IniPath + ": Not a regular file");
  EXPECT_TRUE(ui_.Boxes.empty()) << "no first-start box, no Options dialog";
  ExpectNoList(main(), MemoShown());
  EXPECT_TRUE(std::filesystem::is_directory(state_.IniPath));
}

TEST_F(StartUpTest, NoIniFileSaysSoThenShowsOptionsModallyAndStartsWithoutDatabase) {
  bool optionsWasModal = false;
  ui_.OnBox = [&](const test::FakeUiPlatform::Box&) {
    // The Options dialog opens once the box is answered; close it at once.
    QTimer::singleShot(0, [&] {
      optionsWasModal = app_.Forms.FileOptions->isModal() && app_.Forms.FileOptions->isVisible();
      app_.Forms.FileOptions->reject();
    });
  };
  StartUp(app_);
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, "No INI settings, please configure options:");
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Information);
  EXPECT_TRUE(optionsWasModal);
  EXPECT_FALSE(main().isVisible()) << "the main window comes only after start-up";
  EXPECT_EQ(MemoShown(), "");
  EXPECT_FALSE(main().SBRandom->isEnabled());
  EXPECT_FALSE(main().SigsChooserandom->isEnabled());
  EXPECT_TRUE(main().SBAdd->isEnabled());
  EXPECT_TRUE(main().SigsChoose->isEnabled());
  EXPECT_FALSE(test::Exists(state_.IniPath)) << "nothing is written";
}

}  // namespace
}  // namespace tessivo
