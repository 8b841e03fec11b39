// Conflict copies beside the SigsDB file are told in a notice in the main
// window that never takes the focus: typing in Add goes on through it, and
// nothing is merged until Merge is pressed.

#include <unistd.h>
#include <QApplication>
#include <QTest>

#include <cstdlib>

#include "dialogs/add_sig_dialog.h"
#include "gui_fixture.h"
#include "store/change_recording.h"
#include "store/sigsdb_format.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// Each test writes conflict copies next to the loaded database, calls ConflictCopiesCheck() itself
// so that the moment of the check is known, and then compares the notice bar, the boxes recorded
// in ui_, the sig count and the files left on disk.
class ConflictNotice : public test::GuiFixture {
 protected:
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", dir_.file("state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
    // The folders and the switch are set before the base SetUp runs, so whatever it builds already
    // sees them.
    RecordChangesOfCollections(true);
    GuiFixture::SetUp();
    LoadDatabase("one\0two\0"s);  // the version both machines had
  }
  // Environment and recording switch outlive the fixture object, so they are put back for the
  // tests that run later in the same process.
  void TearDown() override {
    RecordChangesOfCollections(false);
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  std::string Copy(const char* stamp) { return dir_.file("sigs.sync-conflict-"s + stamp + "-ABCDEF7.sdb"); }
  ConflictBar& bar() { return *main().Conflicts; }
};

TEST_F(ConflictNotice, ACopyIsToldWithoutTakingTheFocusFromAdd) {
  main().show();
  TAddSigDialog& add = *app_.Forms.AddSigDialog;
  main().AddClick();
  // Qt reports a focus widget only inside the active window, so Add is made active before its memo
  // takes the focus.
  QApplication::setActiveWindow(&add);
  add.Addsigmemo->setFocus();
  QTest::keyClicks(add.Addsigmemo, "typed ");

  test::WriteBytes(Copy("20261215-013012"), "one\0two\0theirs\0"s);
  main().ConflictCopiesCheck();
  EXPECT_TRUE(bar().Offering());
  EXPECT_TRUE(bar().Text->text().contains("sigs.sync-conflict-20261215-013012-ABCDEF7.sdb"));
  EXPECT_EQ(QApplication::focusWidget(), add.Addsigmemo) << "the notice took the focus";
  EXPECT_TRUE(ui_.Boxes.empty()) << "a box came up unasked";
  // QRect::bottom() is the last row inside the bar: for a bar 30 high at y 0 it is 29, and a memo
  // right below it at 30 passes.
  EXPECT_GE(main().MainMemo->y(), bar().geometry().bottom()) << "the notice covers the sig";

  QTest::keyClick(add.Addsigmemo, Qt::Key_Return);
  QTest::keyClicks(add.Addsigmemo, "on");
  EXPECT_EQ(add.Addsigmemo->toPlainText(), "typed \non");
  EXPECT_TRUE(test::Exists(Copy("20261215-013012"))) << "merged unasked";
}

TEST_F(ConflictNotice, LaterHidesItUntilAnotherCopyAppearsAndMergeTellsWhatCameIn) {
  test::WriteBytes(Copy("20261215-013012"), "one\0two\0theirs\0"s);
  main().ConflictCopiesCheck();
  QTest::mouseClick(bar().LaterBtn, Qt::LeftButton);
  EXPECT_TRUE(bar().isHidden());
  // The copy dismissed with Later is still on disk, so this second check must recognise it and
  // stay quiet.
  main().ConflictCopiesCheck();
  EXPECT_TRUE(bar().isHidden()) << "told twice of one copy";

  test::WriteBytes(Copy("20261215-013013"), "one\0two\0more\0"s);
  main().ConflictCopiesCheck();
  ASSERT_TRUE(bar().Offering());
  QTest::mouseClick(bar().MergeBtn, Qt::LeftButton);
  EXPECT_FALSE(bar().Offering());
  EXPECT_TRUE(bar().isVisibleTo(&main())) << "the notice tells what was done";
  // Both copies go in with one press: one and two are already held, theirs and more are new, which
  // makes 2 + 2 = 4.
  EXPECT_TRUE(bar().Text->text().contains("Sigs in the database now: 4.")) << bar().Text->text().toStdString();
  EXPECT_FALSE(test::Exists(Copy("20261215-013012")));
  EXPECT_FALSE(test::Exists(Copy("20261215-013013")));
  EXPECT_EQ(state_.Sigs.SigCount, 4) << "the list was not loaded again";
  EXPECT_TRUE(ui_.Boxes.empty() && ui_.Errors.empty());
  QTest::mouseClick(bar().LaterBtn, Qt::LeftButton);
  EXPECT_TRUE(bar().isHidden());
}

// A copy of another user is merged only on the user's word, asked once the
// user pressed Merge, with No the answer to Return.
TEST_F(ConflictNotice, ACopyOfAnotherUserIsMergedOnlyWhenTheUserSaysYes) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user here";
  // No goes first because it leaves the database at two sigs; Yes then adds theirs and makes it
  // three.
  for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
    const std::string copy = Copy(answer == BoxAnswer::No ? "20261215-013012" : "20261215-013013");
    test::WriteBytes(copy, "one\0two\0theirs\0"s);
    ASSERT_EQ(::chown(copy.c_str(), 65534, 65534), 0);
    main().ConflictCopiesCheck();
    ASSERT_TRUE(bar().Offering());
    ui_.Boxes.clear();
    ui_.BoxAnswers = {answer};
    QTest::mouseClick(bar().MergeBtn, Qt::LeftButton);
    ASSERT_EQ(ui_.Boxes.size(), 1u);
    EXPECT_EQ(ui_.Boxes[0].Text, copy +
                                     " belongs to another user. Merge it anyway? Merge it only if you trust that "
                                     "user with your sigs.");
    EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::YesNoDefaultNo);
    EXPECT_EQ(test::Exists(copy), answer == BoxAnswer::No);
    EXPECT_EQ(state_.Sigs.SigCount, answer == BoxAnswer::No ? 2 : 3);
    EXPECT_TRUE(ui_.Errors.empty());
    // The declined copy is still there; without this the Yes round would have two foreign copies
    // beside the database while expecting one box.
    if (answer == BoxAnswer::No) std::filesystem::remove(copy);
  }
}

}  // namespace
}  // namespace tessivo
