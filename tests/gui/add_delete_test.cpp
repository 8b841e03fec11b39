// The Add dialog and the Delete command in the windows: the dialog's layout,
// typing a sig and storing it, the ways of leaving the dialog, the states a
// failed save leaves on screen, and the command pairs after deleting the
// only sig. Where a new sig goes is tested on the shared state alone.

#include <QScreen>
#include <QTest>
#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

#include "blocked_folder.h"
#include "core/sig_edit.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/edit_result_box.h"
#include "dialogs/form_font.h"
#include "gui_fixture.h"
#include "platform/file_io.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Drives the Add dialog and the Delete command with simulated clicks and keys, then compares three
// things that must agree: the bytes of sigs.sdb, the text on screen and the shared list in state_.
// A test typically loads a database, steps to a sig with SBNext because the position decides where
// the change lands, and then adds or deletes. Answers to message boxes are queued in
// ui_.BoxAnswers before the click that raises them, and ui_.OnBox runs code while a box is up. The
// last test uses no window and checks TellEditResult on its own.
const std::string kFive = "a\0b\0c\0d\0e\0"s;
// A zero byte ends each sig. The s suffix keeps those bytes; a plain literal turned into a string
// would stop after "one".
const std::string kThree = "one\0two\0three\0"s;

class AddDelete : public test::GuiFixture {
 protected:
  TAddSigDialog& dialog() { return *app_.Forms.AddSigDialog; }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Keys are sent straight to the memo wherever the focus is, so a test about the focus must send
  // them to focusWidget() instead.
  void Type(const char* text) { QTest::keyClicks(dialog().Addsigmemo, QString::fromUtf8(text)); }
  std::string Typed() { return dialog().Addsigmemo->toPlainText().toStdString(); }
  // The dialog's own controls in the order Tab visits them, from OK/Add on.
  std::vector<QWidget*> TabOrder() {
    TAddSigDialog& d = dialog();
    std::vector<QWidget*> order;
    QWidget* w = d.OKBtn;
    // The focus chain is a ring, so the walk is over when it is back at OKBtn. The condition
    // stands at the end because w starts there and a leading test would stop at once. Other
    // widgets in the chain, such as inner parts of the memo, are passed over.
    do {
      if (w == d.OKBtn || w == d.CancelBtn || w == d.HelpBtn || w == d.Addsigmemo) order.push_back(w);
      w = w->nextInFocusChain();
    } while (w != d.OKBtn);
    return order;
  }
  // Reads the disk at each call, so a change made only to the list in memory does not show here.
  std::string File() { return test::ReadBytes(dir_.file("sigs.sdb")); }
};

TEST_F(AddDelete, TheDialogOpensModelessAndCentredWithTheFocusInTheMemo) {
  Click(main().SBAdd);
  TAddSigDialog& d = dialog();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.windowTitle(), "Add quote");
  EXPECT_EQ(d.size(), QSize(634, 300));
  EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "not resizable";
  const QRect screen = main().screen()->availableGeometry();
  // Halving odd widths and heights in whole pixels can shift a centre slightly, hence the small
  // allowance.
  EXPECT_LE((d.geometry().center() - screen.center()).manhattanLength(), 2);

  EXPECT_EQ(d.Addsigmemo->geometry(), QRect(0, 0, 633, 265));
  EXPECT_EQ(d.Addsigmemo->font(), FormFont(13, true)) << "the memo's own, larger font";
  EXPECT_TRUE(d.Addsigmemo->toPlainText().isEmpty());
  // The buttons are 77 wide with gaps of 7, so each starts 84 after the one before: 200, 284, 368.
  const std::tuple<QPushButton*, const char*, int> buttons[] = {
      {d.OKBtn, "OK/Add", 200}, {d.CancelBtn, "Cancel", 284}, {d.HelpBtn, "Help", 368}};
  for (auto [button, caption, left] : buttons) {
    EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(button->geometry(), QRect(left, 268, 77, 27)) << caption;
    EXPECT_FALSE(button->icon().isNull()) << caption;
  }
  EXPECT_TRUE(d.OKBtn->isDefault());
  EXPECT_FALSE(d.HelpBtn->isEnabled());
  EXPECT_EQ(TabOrder(), (std::vector<QWidget*>{d.OKBtn, d.CancelBtn, d.HelpBtn, d.Addsigmemo}));
  // The memo comes last in the Tab order and still has the focus on opening, so the focus cannot
  // be left to follow that order.
  EXPECT_EQ(d.focusWidget(), d.Addsigmemo);
}

// Keys pressed right after opening are typing, never a press of OK/Add.
TEST_F(AddDelete, KeysPressedOnOpeningGoIntoTheMemoAndStoreNothing) {
  LoadDatabase(kThree);
  const std::tuple<const char*, std::function<void(QWidget*)>, const char*> rows[] = {
      {"return", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, "\n"},
      {"sentence", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("Hello world")); }, "Hello world"},
      {"space", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, " "},
  };
  for (const auto& [name, press, typed] : rows) {
    Click(main().SBAdd);
    // The key goes to whatever has the focus. Were that OKBtn, the space would press it and the
    // letters would reach no text.
    press(dialog().focusWidget());
    EXPECT_TRUE(dialog().isVisible()) << name;
    EXPECT_EQ(Typed(), typed) << name;
    EXPECT_EQ(File(), kThree) << name;
    // Each row needs a fresh opening. On a dialog still open SBAdd keeps the text, and the second
    // row would find "\nHello world".
    dialog().CancelBtnClick();
  }
}

TEST_F(AddDelete, TypedSigIsStoredAfterTheShownOneAndTheFirstIsShownAgain) {
  LoadDatabase(kFive);
  Click(main().SBNext);
  Click(main().SBAdd);
  Type("line one");
  QTest::keyClick(dialog().Addsigmemo, Qt::Key_Return);
  Type("line two");
  ASSERT_TRUE(dialog().isVisible()) << "Enter breaks the line and does not press OK/Add";
  Click(dialog().OKBtn);
  // SBNext went from a to b, so the new sig stands between b and c. The memo's single \n is
  // written as \r\n.
  EXPECT_EQ(File(), "a\0b\0line one\r\nline two\0c\0d\0e\0"s);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(Typed(), "");
  EXPECT_EQ(MemoShown(), "a");
  for (QToolButton* b : {main().SBFirst, main().SBPrev}) EXPECT_FALSE(b->isEnabled());
  for (QAction* a : {main().SigsFirst, main().SigsPrevious}) EXPECT_FALSE(a->isEnabled());
  EXPECT_EQ(state_.Sigs.SigCount, 6);
}

TEST_F(AddDelete, ShiftEnterAndNonBreakingSpacesAreStoredAsTyped) {
  LoadDatabase("");
  main().SigsAdd->trigger();
  // QTextDocument's toPlainText gives an ordinary space for U+00A0, so a sig taken from there
  // would fail the comparison below.
  dialog().Addsigmemo->insertPlainText(QString::fromUtf8("a\u00a0b"));
  QTest::keyClick(dialog().Addsigmemo, Qt::Key_Return, Qt::ShiftModifier);
  Type("c");
  Click(dialog().OKBtn);
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, b would become part of \xa0.
  EXPECT_EQ(File(),
            "a\xc2\xa0"
            "b\r\nc\0"s);
}

// The stored sig never ends in half a line end, and the user learns what was
// left out while the dialog still shows the whole text.
TEST_F(AddDelete, ALongTextIsStoredCutAndTheUserIsToldHowMuchWasLeftOut) {
  LoadDatabase("");
  main().SigsAdd->trigger();
  dialog().Addsigmemo->setPlainText(QString(1198, QLatin1Char('x')) + QStringLiteral("\nline two"));
  bool shownWithTheText = false;
  // Looked at while the box is up, since OK hides and empties the dialog afterwards. The memo
  // counts the line break as one character: 1198 + 1 + 8 = 1207.
  ui_.OnBox = [&](const auto&) { shownWithTheText = dialog().isVisible() && Typed().size() == 1207; };
  Click(dialog().OKBtn);
  // With \r\n the text has 1198 + 2 + 8 = 1208 bytes. Cutting at 1199 would keep a lone \r, so the
  // cut moves back to 1198 and 10 bytes are left out.
  EXPECT_EQ(File(), std::string(1198, 'x') + "\0"s);
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(
      ui_.Boxes[0].Text,
      "The text is longer than a sig may be (1199 bytes): the new sig keeps its first 1198 bytes, and the last 10 "
      "are left out.");
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Information);
  EXPECT_TRUE(shownWithTheText);
  EXPECT_FALSE(dialog().isVisible());
}

struct LeaveRow {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  std::function<void(TAddSigDialog&)> Leave;
};

class LeaveTable : public AddDelete, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeaveTable, HidesKeepsTheTypedTextAndShowsTheSigNowCurrent) {
  LoadDatabase(kThree);
  Click(main().SBAdd);
  Type("draft");
  Click(main().SBNext);  // the main window stays usable while the dialog is open
  Click(main().SBNext);
  // Overwrites the "three" that the two clicks put on screen, so the text expected after leaving
  // must have been put back by the leaving itself.
  state_.View.MemoText = "whatever the memo showed meanwhile";
  main().Refresh();
  GetParam().Leave(dialog());
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(Typed(), "draft");
  EXPECT_EQ(MemoShown(), "three");
  EXPECT_EQ(File(), kThree);
  EXPECT_EQ(state_.Sigs.SigCount, 3);
  Click(main().SBAdd);
  EXPECT_EQ(Typed(), "") << "the next opening starts empty";
}

// Escape is sent to the memo, not to the dialog, so that row also shows that the text field lets
// the key through.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTable,
    ::testing::Values(LeaveRow{"cancelButton",
                               [](TAddSigDialog& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }},
                      LeaveRow{"escape", [](TAddSigDialog& d) { QTest::keyClick(d.Addsigmemo, Qt::Key_Escape); }},
                      LeaveRow{"closeBox", [](TAddSigDialog& d) { d.close(); }}),
    [](const auto& row) { return std::string(row.param.Name); });

// A second Alt+S A must not throw away what is being typed; the next opening
// after Cancel starts afresh.
TEST_F(AddDelete, AddingAgainWhileOpenKeepsTheTextAndTheDialogWhereItIs) {
  LoadDatabase(kThree);
  Click(main().SBAdd);
  Type("first try");
  // Moved off the centre, so that centring the dialog a second time would be noticed.
  dialog().move(20, 30);
  const QPoint moved = dialog().pos();
  main().SigsAdd->trigger();
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(Typed(), "first try");
  EXPECT_EQ(dialog().pos(), moved);
  dialog().CancelBtnClick();
  Click(main().SBAdd);
  EXPECT_EQ(Typed(), "");
}

TEST_F(AddDelete, WithoutADatabaseOkAddSaysSoAndKeepsTheTypedText) {
  Click(main().SBAdd);
  Type("keep me");
  Click(dialog().OKBtn);
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, "No SigsDB file defined to use");
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Information);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(Typed(), "keep me");
  EXPECT_TRUE(fs::is_empty(dir_.path())) << "nothing written";
  Click(dialog().CancelBtn);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(MemoShown(), "");
}

TEST_F(AddDelete, AFailedSaveShowsTheErrorAndLeavesTheDialogOpenWithItsText) {
  LoadDatabase(kFive);
  Click(main().SBNext);
  Click(main().SBAdd);
  Type("new");
  {
    // The folder is blocked for this scope only, because the second OK further down has to
    // succeed.
    test::BlockedFolder blocked(dir_.path());
    Click(dialog().OKBtn);
  }
  EXPECT_EQ(ui_.Errors.size(), 1u);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(Typed(), "new");
  EXPECT_EQ(MemoShown(), "b");
  EXPECT_EQ(File(), kFive);
  EXPECT_EQ(state_.Sigs.CurrentSig->Text, "b") << "nothing changed, so OK again stores the sig once";
  EXPECT_EQ(state_.Sigs.SigCount, 5);
  Click(dialog().OKBtn);
  EXPECT_EQ(File(), "a\0b\0new\0c\0d\0e\0"s);
}

TEST_F(AddDelete, DeleteAsksThenShowsTheNewCurrentAndSaves) {
  LoadDatabase(kThree);
  Click(main().SBNext);
  // Queued before the click, since the question is asked and answered while the click is still
  // being handled.
  ui_.BoxAnswers = {BoxAnswer::Yes};
  Click(main().SBDelete);
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, "Delete this sig\rAre you sure?");
  EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::YesNoCancel);
  EXPECT_EQ(MemoShown(), "one");
  EXPECT_EQ(File(), "one\0three\0"s);
  // The first sig is now shown, a place where an Add leaves SBPrev disabled; here it keeps the
  // state it got from SBNext.
  EXPECT_TRUE(main().SBPrev->isEnabled()) << "Delete leaves the command states as they were";
}

TEST_F(AddDelete, DeletingTheOnlySigDisablesItsCommandsAndAnAddBringsThemBack) {
  LoadDatabase("solo\0"s);
  ui_.BoxAnswers = {BoxAnswer::Yes};
  main().SigsDelete->trigger();
  EXPECT_EQ(MemoShown(), "No sigs");
  EXPECT_EQ(File(), "");
  for (QToolButton* b : {main().SBDelete, main().SBChoose, main().SBRandom}) EXPECT_FALSE(b->isEnabled());
  for (QAction* a : {main().SigsDelete, main().SigsChoose, main().SigsChooserandom}) EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(main().SBAdd->isEnabled() && main().SigsAdd->isEnabled());

  // The list is empty at this point, so there is no current sig to insert after and the new one
  // becomes the only entry.
  main().SigsAdd->trigger();
  Type("again");
  Click(dialog().OKBtn);
  EXPECT_EQ(File(), "again\0"s);
  EXPECT_EQ(MemoShown(), "again");
  EXPECT_TRUE(main().SBDelete->isEnabled() && main().SigsDelete->isEnabled());
}

TEST_F(AddDelete, AFailedDeleteSaveShowsTheErrorAndKeepsTheSigOnScreen) {
  LoadDatabase(kThree);
  Click(main().SBNext);
  {
    test::BlockedFolder blocked(dir_.path());
    ui_.BoxAnswers = {BoxAnswer::Yes};
    Click(main().SBDelete);
  }
  EXPECT_EQ(ui_.Errors.size(), 1u);
  EXPECT_EQ(MemoShown(), "two");
  EXPECT_EQ(File(), kThree);
  // The file alone would not show a sig dropped from memory, so the count and the current sig are
  // checked as well.
  EXPECT_EQ(state_.Sigs.SigCount, 3);
  EXPECT_EQ(state_.Sigs.CurrentSig->Text, "two");
}

// Any answer but Yes to the question leaves the file, the list and the
// screen as they were.
TEST_F(AddDelete, DeleteAnsweredNoOrCancelChangesNothing) {
  for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Cancel}) {
    LoadDatabase(kThree);
    Click(main().SBNext);
    // Boxes gathers over both rounds; without clearing it the second answer would find two entries
    // instead of one.
    ui_.Boxes.clear();
    ui_.BoxAnswers = {answer};
    Click(main().SBDelete);
    ASSERT_EQ(ui_.Boxes.size(), 1u);
    EXPECT_EQ(File(), kThree);
    EXPECT_EQ(MemoShown(), "two");
    EXPECT_EQ(state_.Sigs.SigCount, 3);
  }
}

// Another writer deletes the sig while the question is open: the window says
// so after Yes, deletes no other sig and shows what the file holds.
TEST_F(AddDelete, ASigDeletedWhileTheQuestionIsOpenIsToldAsAlreadyDeleted) {
  LoadDatabase(kThree);
  Click(main().SBNext);
  // The hook runs while the question is up, after the sig was chosen and before Yes takes effect.
  // It checks the buttons because it is called for the later notice too, which must not write the
  // file again.
  ui_.OnBox = [this](const test::FakeUiPlatform::Box& box) {
    if (box.Buttons == BoxButtons::YesNoCancel) WriteFileAtomically(dir_.file("sigs.sdb"), "one\0three\0"s);
  };
  // The first answer is for the question, the second for the notice that follows it.
  ui_.BoxAnswers = {BoxAnswer::Yes, BoxAnswer::Ok};
  Click(main().SBDelete);
  ASSERT_EQ(ui_.Boxes.size(), 2u);
  EXPECT_EQ(ui_.Boxes[1].Text, "This sig has already been deleted by another program.");
  EXPECT_EQ(ui_.Boxes[1].Kind, BoxKind::Information);
  EXPECT_EQ(ui_.Boxes[1].Buttons, BoxButtons::Ok);
  EXPECT_EQ(File(), "one\0three\0"s);
  // Two sigs are left because the list now matches the other writer's file; deleting by position
  // instead would have taken "three" as well.
  EXPECT_EQ(state_.Sigs.SigCount, 2);
  EXPECT_EQ(MemoShown(), "one");
}

// What each result of an add or a delete shows, and whether the change counts
// as made (an Add dialog closes only then: a change made but maybe not on
// disk must not invite the user to make it again).
TEST(EditResultBox, EachResultShowsItsBoxAndSaysWhetherTheChangeWasMade) {
  struct Row {
    EditResult Result;
    const char* Box;    // "" for none
    const char* Error;  // "" for none
    bool Made;
  };
  const Row rows[] = {
      {{EditOutcome::Saved, std::nullopt}, "", "", true},
      {{EditOutcome::SavedNotYetOnDisk, IOError(iocode::NotYetOnDisk, "db")},
       "",
       "The change was made but may not be on disk yet",
       true},
      {{EditOutcome::NoCollection, std::nullopt}, "No SigsDB file defined to use", "", false},
      {{EditOutcome::AlreadyDeleted, std::nullopt}, "This sig has already been deleted by another program.", "", false},
  };
  for (const Row& row : rows) {
    // A new fake for each row, so that entry 0 belongs to this result and not to an earlier one.
    test::FakeUiPlatform ui;
    EXPECT_EQ(TellEditResult(ui, row.Result), row.Made);
    EXPECT_EQ(ui.Boxes.empty() ? "" : ui.Boxes[0].Text, row.Box);
    EXPECT_EQ(ui.Errors.empty() ? "" : ui.Errors[0], row.Error);
    // Only entry 0 is compared above, so this is what catches a second box or an error shown
    // beside a box.
    EXPECT_LE(ui.Boxes.size() + ui.Errors.size(), 1u);
  }
}

}  // namespace
}  // namespace tessivo
