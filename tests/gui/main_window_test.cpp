// The main window: its controls, the pairs drawn from the state, resizing,
// the menu items that call the buttons' handlers.

#include <QClipboard>
#include <QKeySequence>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "gui_fixture.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
using Main = test::GuiFixture;

// No database is loaded here, so these are the bare creation states, in which a button and its
// menu item may differ. The two agree once a database has been loaded and displayed.
TEST_F(Main, AtCreationEveryButtonIsEnabledAndOfTheSigsMenuOnlyChooseCurrent) {
  for (QToolButton* b :
       {main().SBAdd, main().SBDelete, main().SBFirst, main().SBPrev, main().SBNext, main().SBLast, main().SBOptions,
        main().SBFind, main().SBRandom, main().SBChoose, main().SBCopyToClip, main().SBCut, main().SBCopy})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  for (QAction* a : {main().SigsAdd, main().SigsDelete, main().SigsFirst, main().SigsPrevious, main().SigsNext,
                     main().SigsLast, main().SigsCopytoclipboard, main().SigsChooserandom, main().Contents1})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(main().SigsChoose->isEnabled());
  EXPECT_EQ(main().windowTitle(), "Tessivo32");
  EXPECT_EQ(MemoShown(), "");
  EXPECT_TRUE(main().MainMemo->isReadOnly());
}

TEST_F(Main, ToolbarButtonsSitInTheirPlacesWithTheirHints) {
  // Buttons are 25 wide but 24 apart, so neighbours share one pixel column. A new group starts 8
  // pixels further on: SBDelete at 24 is followed by SBFirst at 24 + 24 + 8 = 56.
  const std::pair<QToolButton*, int> lefts[] = {
      {main().SBAdd, 0},      {main().SBDelete, 24},  {main().SBFirst, 56},       {main().SBPrev, 80},
      {main().SBNext, 104},   {main().SBLast, 128},   {main().SBOptions, 160},    {main().SBFind, 184},
      {main().SBRandom, 208}, {main().SBChoose, 232}, {main().SBCopyToClip, 256}, {main().SBCut, 288},
      {main().SBCopy, 312}};
  for (auto [button, left] : lefts) {
    EXPECT_EQ(button->geometry(), QRect(left, 0, 25, 25)) << button->objectName().toStdString();
    EXPECT_FALSE(button->toolTip().isEmpty());
  }
  EXPECT_EQ(main().SBFind->toolTip(), "Search for quotes with a text string in");
}

TEST_F(Main, MenuItemsAndButtonsMoveTogetherAndShowTheSig) {
  // Three sigs, each ended by a zero byte, which only the s suffix keeps in the string. Beware of
  // a sig that starts with a digit from 0 to 7: it would be read as part of the \0 escape.
  LoadDatabase("first\r\nline two\0second\0third\0"s);
  EXPECT_EQ(MemoShown(), "first\nline two");
  EXPECT_EQ(state_.View.MemoText, "first\r\nline two") << "the memo keeps the exact bytes";
  main().SigsNext->trigger();
  EXPECT_EQ(MemoShown(), "second");
  EXPECT_TRUE(main().SBFirst->isEnabled());
  EXPECT_TRUE(main().SigsFirst->isEnabled());
  QTest::mouseClick(main().SBLast, Qt::LeftButton);
  EXPECT_EQ(MemoShown(), "third");
  EXPECT_FALSE(main().SBNext->isEnabled());
  EXPECT_FALSE(main().SigsNext->isEnabled());
  main().SigsFirst->trigger();
  EXPECT_EQ(MemoShown(), "first\nline two");
}

TEST_F(Main, TextThatIsNotUtf8IsShownAsWindows1252) {
  // A byte e9 followed by a space is not valid UTF-8, so the whole text is read as Windows-1252:
  // e9 becomes c3 a9 and 80 becomes the euro sign, e2 82 ac. Only the shown text is converted.
  LoadDatabase("caf\xe9 \x80 5\0"s);
  EXPECT_EQ(MemoShown(), "caf\xc3\xa9 \xe2\x82\xac 5");
  EXPECT_EQ(state_.View.MemoText, "caf\xe9 \x80 5");
}

// The memo fills the client area below the toolbar but for two pixels at its
// right; a client area lower than the toolbar leaves it no height at all.
TEST_F(Main, ResizingFitsTheMemoAndTheToolbarToTheClientArea) {
  main().show();
  const int menu = main().menuBar()->height();
  // For 500 x 300 the memo gets 500 - 2 = 498 by 300 - 40 = 260. At a height of 30 the sum would
  // be -10, which has to end as 0.
  const struct {
    QSize Client;
    QRect Memo;
  } rows[] = {{{500, 300}, {0, 40, 498, 260}}, {{400, 200}, {0, 40, 398, 160}}, {{400, 30}, {0, 40, 398, 0}}};
  for (const auto& row : rows) {
    main().resize(row.Client.width(), row.Client.height() + menu);
    QApplication::processEvents();
    // The menu bar's height was added to the window's, so the client area should match the row
    // exactly; if it does not, the memo's numbers mean nothing and the test stops.
    ASSERT_EQ(main().centralWidget()->size(), row.Client);
    EXPECT_EQ(main().MainMemo->geometry(), row.Memo) << row.Client.width() << "x" << row.Client.height();
    EXPECT_EQ(main().MainToolbar->width(), row.Client.width());
  }
  main().hide();
}

TEST_F(Main, CutAndCopyPutTheSelectionOnTheClipboardAndLeaveTheMemo) {
  LoadDatabase("hello world\0"s);
  main().MainMemo->selectAll();
  QApplication::clipboard()->clear();
  main().EditCut->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "hello world");
  EXPECT_EQ(MemoShown(), "hello world");
  // Cleared again so that the copy cannot pass on the text the cut left behind.
  QApplication::clipboard()->clear();
  QTest::mouseClick(main().SBCopy, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "hello world");
}

TEST_F(Main, CtrlXCutsAndExitHasItsOwnKey) {
  EXPECT_EQ(main().EditCut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
  EXPECT_NE(main().Exit->shortcut(), main().EditCut->shortcut()) << "one key, one command: no ambiguity";
  EXPECT_FALSE(main().Exit->shortcut().isEmpty());
}

TEST_F(Main, ExitClosesTheMainWindow) {
  // Shown first, since a window that was never visible would pass the check below without Exit
  // doing anything.
  main().show();
  main().Exit->trigger();
  EXPECT_FALSE(main().isVisible());
}

}  // namespace
}  // namespace tessivo
