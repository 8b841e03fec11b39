// The window follows changes that another writer makes to the SigsDB file while
// it is open: the file replaced by rename (as every writer of ours does) or
// rewritten in place, the shown sig kept when it is still there.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "dialogs/add_sig_dialog.h"
#include "gui_fixture.h"
#include "platform/file_io.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

class FollowChanges : public test::GuiFixture {
 protected:
  // Lets the window's watcher see the change; true once the list holds count sigs.
  bool WaitForCount(std::int32_t count) {
    QElapsedTimer waited;
    waited.start();
    while (state_.Sigs.SigCount != count && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return state_.Sigs.SigCount == count;
  }
  std::string db() const { return dir_.file("sigs.sdb"); }
};

TEST_F(FollowChanges, AFileReplacedByAnotherWriterIsShownWithTheShownSigKept) {
  LoadDatabase("a\0b\0c\0"s);
  main().NextClick();
  WriteFileAtomically(db(), "x\0a\0b\0c\0"s);
  ASSERT_TRUE(WaitForCount(4));
  EXPECT_EQ(MemoShown(), "b");
  EXPECT_TRUE(main().SBPrev->isEnabled() && main().SBNext->isEnabled());

  // The watch goes on after the rename replaced the file it was set on.
  WriteFileAtomically(db(), "x\0a\0c\0"s);
  ASSERT_TRUE(WaitForCount(3));
  EXPECT_EQ(MemoShown(), "x") << "the shown sig is gone: the first is shown";
  EXPECT_FALSE(main().SBPrev->isEnabled());
}

TEST_F(FollowChanges, AFileRewrittenInPlaceIsShown) {
  LoadDatabase("a\0"s);
  std::ofstream(db(), std::ios::binary | std::ios::app) << "b"s + '\0';
  ASSERT_TRUE(WaitForCount(2));
  EXPECT_EQ(MemoShown(), "a");
  EXPECT_TRUE(main().SBDelete->isEnabled());
}

TEST_F(FollowChanges, AnEmptiedFileShowsNoSigsAndDeleteThenAsksNothing) {
  LoadDatabase("solo\0"s);
  WriteFileAtomically(db(), "");
  ASSERT_TRUE(WaitForCount(0));
  EXPECT_EQ(MemoShown(), "No sigs");
  main().DeleteClick();
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_EQ(test::ReadBytes(db()), "");
}

// The collection where the watcher has a hard time: a name that is not UTF-8,
// and a folder replaced whole (moved away, a new one made in its place).
// The window follows each change, the second as well as the first.
TEST_F(FollowChanges, FollowsAFileTheWatcherCannotNameAndAFolderReplacedWhole) {
  struct Row {
    const char* Name;
    std::string Folder;
    bool ReplaceFolder;
  };
  for (const Row& row :
       {Row{"notUtf8", dir_.file("sigs-\xE9t\xE9"), false}, Row{"folderReplaced", dir_.file("sigs"), true}}) {
    SCOPED_TRACE(row.Name);
    std::filesystem::create_directory(row.Folder);
    const std::string path = row.Folder + "/q.sdb";
    test::WriteBytes(path, "a\0"s);
    state_.Settings.SigsDBFile = path;
    state_.Sigs.SDBFile = path;
    LoadSharedSigs(state_);
    main().SigDisplay();
    if (row.ReplaceFolder) {
      std::filesystem::rename(row.Folder, row.Folder + ".old");
      std::filesystem::create_directory(row.Folder);
    }
    WriteFileAtomically(path, "a\0b\0"s);
    ASSERT_TRUE(WaitForCount(2));
    WriteFileAtomically(path, "a\0b\0c\0"s);
    ASSERT_TRUE(WaitForCount(3));
  }
}

// A changed file that cannot be read again while the user types in Add: no
// box comes over Add, the typing goes on there, and the failure is told once,
// however often the reload failed, when the main window has the focus again.
TEST_F(FollowChanges, AReloadThatFailsWhileAddHasTheFocusIsToldOnceTheMainWindowHasIt) {
  LoadDatabase("a\0b\0"s);
  main().show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  TAddSigDialog& add = *app_.Forms.AddSigDialog;
  main().AddClick();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&add));
  QTest::keyClicks(add.Addsigmemo, "half");
  std::filesystem::remove(db());
  std::filesystem::create_directory(db());  // unreadable as a collection, also by root
  main().SigsDBFileChange();
  main().SigsDBFileChange();
  QTest::keyClicks(QApplication::focusWidget(), " typed");
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui_.Errors.empty() && ui_.Boxes.empty()) << ::testing::PrintToString(ui_.Errors);
  EXPECT_EQ(QApplication::activeWindow(), &add);
  EXPECT_EQ(add.Addsigmemo->toPlainText(), "half typed");

  main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  QElapsedTimer waited;
  waited.start();
  while (ui_.Errors.empty() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(ui_.Errors.size(), 1u);
  EXPECT_NE(ui_.Errors[0].find(db()), std::string::npos) << ui_.Errors[0];
  QCoreApplication::processEvents();
  EXPECT_EQ(ui_.Errors.size(), 1u) << "told once";
}

}  // namespace
}  // namespace tessivo
