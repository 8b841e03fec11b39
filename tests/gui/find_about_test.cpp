// The Find dialog and the About box as the user meets them: opened from the
// main window, keeping what they held, searching and linking through the
// fake platform.

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <ostream>
#include <vector>

#include "dialogs/about_box.h"
#include "dialogs/find_dialog.h"
#include "dialogs/form_font.h"
#include "dialogs/readable_colour.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// find() returns the one dialog held in app_.Forms, which is why its text and check box can be
// compared from one opening to the next. Searches start from its buttons or from Return, and their
// outcome is read from the main window's memo, or from the boxes in ui_ when nothing matched.
class FindDialog : public test::GuiFixture {
 protected:
  TFind& find() { return *app_.Forms.Find; }
  // As typed or pasted (key clicks know only ASCII).
  void Type(const char* utf8) { find().SearchFor->setText(QString::fromUtf8(utf8)); }
};

// The widgets Tab visits, in order, starting from the first.
std::vector<QWidget*> TabOrder(QWidget* first) {
  // Qt's focus chain is a ring that also passes widgets Tab does not stop at, such as labels, so
  // those are filtered out. The do-while looks at the first widget before comparing, as the walk
  // ends on coming round to it.
  std::vector<QWidget*> order;
  QWidget* w = first;
  do {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
    w = w->nextInFocusChain();
  } while (w != first);
  return order;
}

TEST_F(FindDialog, ControlsSitInTheirPlacesInTheirTabOrder) {
  EXPECT_EQ(find().windowTitle(), "Search for");
  EXPECT_EQ(find().pos(), QPoint(232, 190));
  EXPECT_EQ(find().font(), FormFont(13, false));
  EXPECT_EQ(find().Label1->text(), "Text to find");
  EXPECT_EQ(find().Label1->pos(), QPoint(16, 24));
  const struct {
    QWidget* Control;
    QRect Geometry;
    QString Caption;
  } controls[] = {{find().SearchFor, {96, 16, 225, 24}, ""},
                  {find().CaseSensitive, {96, 48, 129, 17}, "Case-sensitive"},
                  {find().Okay, {32, 72, 81, 33}, "&Find first"},
                  {find().FindNext, {120, 72, 89, 33}, "Find &next"},
                  {find().Cancel, {216, 72, 89, 33}, "&Cancel"}};
  for (const auto& c : controls) {
    EXPECT_EQ(c.Control->geometry(), c.Geometry) << c.Control->objectName().toStdString();
    EXPECT_EQ(c.Control->property("text").toString(), c.Caption) << c.Control->objectName().toStdString();
  }
  EXPECT_FALSE(find().CaseSensitive->isChecked());
  EXPECT_TRUE(find().Okay->isDefault());
  // Tab goes to Cancel before Find next, although Find next stands to its left.
  EXPECT_EQ(TabOrder(find().SearchFor), (std::vector<QWidget*>{find().SearchFor, find().CaseSensitive, find().Okay,
                                                               find().Cancel, find().FindNext}));
}

TEST_F(FindDialog, OpensModelesslyAndKeepsItsTextAndCheckBoxBetweenOpenings) {
  main().EditFind->trigger();
  ASSERT_TRUE(find().isVisible());
  EXPECT_FALSE(find().isModal());
  Type("beta");
  find().CaseSensitive->click();
  // Cancel and the close box only hide the dialog; the checks after each reopening, by EditFind or
  // by SBFind, show that its state came through.
  QTest::mouseClick(find().Cancel, Qt::LeftButton);
  EXPECT_FALSE(find().isVisible());
  QTest::mouseClick(main().SBFind, Qt::LeftButton);
  ASSERT_TRUE(find().isVisible());
  EXPECT_EQ(find().SearchFor->text(), "beta");
  EXPECT_TRUE(find().CaseSensitive->isChecked());
  find().close();  // the close box
  EXPECT_FALSE(find().isVisible());
  main().EditFind->trigger();
  EXPECT_EQ(find().SearchFor->text(), "beta");
}

TEST_F(FindDialog, EnterFindsFirstAndFindNextGoesOnShowingEachInTheMainWindow) {
  // Without case, Return finds Beta, Find next goes to gamma beta and then comes round past alpha
  // to Beta. With case on, Find first passes over Beta and stops at gamma beta.
  LoadDatabase("alpha\0Beta\0gamma beta\0"s);
  main().SBFindClick();
  Type("beta");
  QTest::keyClick(find().SearchFor, Qt::Key_Return);
  EXPECT_EQ(MemoShown(), "Beta");
  QTest::mouseClick(find().FindNext, Qt::LeftButton);
  EXPECT_EQ(MemoShown(), "gamma beta");
  // The last sig is shown here, yet Prev stays off and Next on, just as they were with alpha
  // shown.
  EXPECT_FALSE(main().SBPrev->isEnabled()) << "a search leaves the command states as they were";
  EXPECT_TRUE(main().SBNext->isEnabled());
  QTest::mouseClick(find().FindNext, Qt::LeftButton);
  EXPECT_EQ(MemoShown(), "Beta");
  find().CaseSensitive->click();
  QTest::mouseClick(find().Okay, Qt::LeftButton);
  EXPECT_EQ(MemoShown(), "gamma beta");
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(find().isVisible());
}

// A screen reader reads the focused sig; one only shown behind the dialog is
// never read.
TEST_F(FindDialog, ASigFoundTakesTheFocusToTheMainWindowWhichTheDialogLeavesUncovered) {
  LoadDatabase("alpha\0Beta\0"s);
  main().show();
  // The window system shows and activates windows in its own time, so each step waits for it;
  // without the waits the frame and focus checks could run too early.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
  main().SBFindClick();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&find()));
  EXPECT_FALSE(find().frameGeometry().intersects(main().frameGeometry()));
  Type("beta");
  QTest::keyClick(find().SearchFor, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  EXPECT_EQ(QApplication::focusWidget(), main().MainMemo);
  EXPECT_EQ(MemoShown(), "Beta");
  EXPECT_TRUE(find().isVisible()) << "open for the next search";
  EXPECT_FALSE(find().frameGeometry().intersects(main().frameGeometry()));
}

TEST_F(FindDialog, TypedTextIsSearchedAsUtf8) {
  // The search ignores the case of Caf but still needs the two bytes of the accented letter: cafe,
  // which comes first, must not match.
  LoadDatabase("cafe\0CAF\xc3\xa9 au lait\0"s);
  Type("Caf\xc3\xa9");
  find().OkayClick();
  EXPECT_EQ(state_.View.MemoText, "CAF\xc3\xa9 au lait");
}

// Size goes with Db because the database text holds NULs: measured as a C string, kTwo would seem
// 3 bytes long and lose its second sig.
struct NoMatchRow {
  const char* Name;
  const char* Db;  // nullptr: no list loaded
  std::size_t Size;
  const char* Text;
};

void PrintTo(const NoMatchRow& row, std::ostream* out) { *out << row.Name; }

class FindNoMatch : public FindDialog, public ::testing::WithParamInterface<NoMatchRow> {};

TEST_P(FindNoMatch, BothButtonsSaySorryAndLeaveTheMemo) {
  if (GetParam().Db != nullptr) LoadDatabase(std::string_view(GetParam().Db, GetParam().Size));
  const std::string memo = MemoShown();
  main().SBFindClick();
  Type(GetParam().Text);
  // Each button has to give its own box, so the record is emptied before each click. Both must
  // fail alike, Find next also where no Find first succeeded before it.
  for (QPushButton* button : {find().Okay, find().FindNext}) {
    ui_.Boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(ui_.Boxes.size(), 1u) << button->objectName().toStdString();
    EXPECT_EQ(ui_.Boxes[0].Text, "Sorry, no match found");
    EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Information);
    EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::Ok);
    EXPECT_EQ(MemoShown(), memo);
  }
  EXPECT_TRUE(find().isVisible());
}

const char kTwo[] = "one\0two\0";

// No sigs is what the memo shows for an empty database, and the search must not take it for a sig.
// An empty search text matches nothing, though it is part of any string.
INSTANTIATE_TEST_SUITE_P(Cases, FindNoMatch,
                         ::testing::Values(NoMatchRow{"noListLoaded", nullptr, 0, "one"},
                                           NoMatchRow{"fileWithoutSigs", "", 0, "No sigs"},
                                           NoMatchRow{"noSigHoldsTheText", kTwo, sizeof kTwo - 1, "three"},
                                           NoMatchRow{"emptyText", kTwo, sizeof kTwo - 1, ""}),
                         [](const auto& row) { return std::string(row.param.Name); });

// Tests of opening, links and layout use the box held in app_.Forms; the two palette tests build a
// box of their own, so that it is made under the palette they set.
class AboutBox : public test::GuiFixture {
 protected:
  TAboutBox& about() { return *app_.Forms.AboutBox; }
};

TEST_F(AboutBox, ShowsTheProgramItsVersionAndTheHomePageLink) {
  EXPECT_EQ(about().windowTitle(), "About");
  EXPECT_EQ(about().size(), QSize(313, 213));
  EXPECT_EQ(about().minimumSize(), about().maximumSize()) << "a fixed border";
  EXPECT_FALSE(about().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(about().Panel1->geometry(), QRect(8, 8, 297, 161));
  EXPECT_EQ(about().ProgramIcon->geometry(), QRect(32, 16, 33, 33));
  EXPECT_FALSE(about().ProgramIcon->pixmap().isNull());
  const struct {
    QLabel* Label;
    QPoint At;
    QString Text;
  } labels[] = {{about().ProductName, {88, 16}, "Tessivo - 32 bit"},
                {about().Version, {88, 40}, "Version 1.05"},
                {about().Comments, {8, 104}, "See docs for more info."},
                {about().Label1, {8, 120}, "Visit the Tessivo homepage at: "}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.Label->parentWidget(), about().Panel1);
    EXPECT_EQ(l.Label->pos(), l.At) << l.Text.toStdString();
    EXPECT_EQ(l.Label->text(), l.Text);
  }
  EXPECT_EQ(about().Copyright->pos(), QPoint(8, 80));
  EXPECT_TRUE(about().Comments->wordWrap());
  EXPECT_EQ(about().Link->geometry(), QRect(8, 136, 280, 16));
  EXPECT_EQ(about().Link->text(), TESSIVO_HOMEPAGE);
  EXPECT_TRUE(about().Link->font().bold() && about().Link->font().underline());
  EXPECT_EQ(about().Link->palette().color(about().Link->foregroundRole()), QColor(Qt::blue));
  EXPECT_EQ(about().Link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(about().OKButton->geometry(), QRect(119, 178, 77, 27));
  EXPECT_EQ(about().OKButton->text(), "OK");
}

TEST_F(AboutBox, TheRightsNoticeNamesTheLicenceWithinThePanelAboveTheComments) {
  const QLabel& notice = *about().Copyright;
  EXPECT_TRUE(notice.text().contains("the Tessivo developers")) << notice.text().toStdString();
  EXPECT_TRUE(notice.text().contains("MIT licence")) << notice.text().toStdString();
  EXPECT_LE(notice.geometry().right(), about().Panel1->contentsRect().right()) << notice.text().toStdString();
  // With the notice at y 80 and the comments at 104, the notice may be 25 pixels high at most; a
  // longer text or a larger font fails here.
  EXPECT_LE(notice.geometry().bottom(), about().Comments->geometry().top());
}

// A dark theme: light text on dark buttons.
TEST_F(AboutBox, TheOkButtonTakesTheThemesButtonText) {
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  QApplication::setPalette(dark);
  const TAboutBox box(app_);
  // The colour is copied out while the dark palette still holds, and the old palette goes back
  // before the check, since the palette belongs to the whole application and later tests use it.
  const QColor shown = box.OKButton->palette().color(QPalette::ButtonText);
  QApplication::setPalette(before);
  EXPECT_EQ(shown, QColor(0xee, 0xee, 0xee));
}

// The theme's link colour where it reads well on the panel, else the least
// change that makes it read (4.5 to 1), the same hue lighter or darker.
TEST_F(AboutBox, TheLinkIsReadableOnLightAndDarkThemes) {
  // By the usual contrast formula plain blue gives about 7.5 to 1 on the light panel ef ef ef, so
  // it is kept, but about 1.4 to 1 on 35 35 35, so it has to change.
  const struct {
    const char* Name;
    QColor Panel;
    QColor Link;
    bool Kept;
  } rows[] = {
      {"lightThemeBlue", QColor(0xef, 0xef, 0xef), QColor(Qt::blue), true},
      {"darkThemeLightBlue", QColor(0x35, 0x35, 0x35), QColor(0x8a, 0xb4, 0xf8), true},
      {"darkPanelPlainBlue", QColor(0x35, 0x35, 0x35), QColor(Qt::blue), false},
      {"darkPanelMidBlue", QColor(0x31, 0x36, 0x3b), QColor(0x29, 0x80, 0xb9), false},
      {"lightPanelPaleBlue", QColor(0xfc, 0xfc, 0xfc), QColor(0x8a, 0xb4, 0xf8), false},
  };
  const QPalette before = QApplication::palette();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QPalette theme = before;
    theme.setColor(QPalette::Button, row.Panel);
    theme.setColor(QPalette::Link, row.Link);
    QApplication::setPalette(theme);
    const TAboutBox box(app_);
    const QColor shown = box.Link->palette().color(box.Link->foregroundRole());
    // Both checks are needed: the first demands a readable colour in each row, the second that a
    // theme colour already readable is left alone. EXPECT goes on after a failure, so a failed row
    // does not keep the palette from being restored below.
    EXPECT_GE(ContrastRatio(shown, box.Link->palette().color(box.Link->backgroundRole())), 4.5);
    EXPECT_EQ(shown == row.Link, row.Kept) << shown.name().toStdString();
  }
  QApplication::setPalette(before);
}

TEST_F(AboutBox, TwoOpeningsLeaveOneBoxWithOkFocusedAndOkHidesIt) {
  main().About->trigger();
  main().About->trigger();
  int visibleBoxes = 0;
  // Counted among the application's top-level windows, since a second box made by the second
  // trigger would not be seen through about().
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) != nullptr && w->isVisible()) ++visibleBoxes;
  EXPECT_EQ(visibleBoxes, 1);
  EXPECT_FALSE(about().isModal());
  EXPECT_EQ(about().frameGeometry().center(), about().screen()->availableGeometry().center());
  EXPECT_EQ(about().focusWidget(), about().OKButton);
  QTest::mouseClick(about().OKButton, Qt::LeftButton);
  EXPECT_FALSE(about().isVisible());
  main().About->trigger();
  EXPECT_TRUE(about().isVisible());
  EXPECT_EQ(about().Version->text(), "Version 1.05");
}

TEST_F(AboutBox, EachClickOnTheLinkAsksThePlatformOnceAndReportsNothing) {
  main().AboutClick();
  QTest::mouseClick(about().Link, Qt::LeftButton);
  EXPECT_EQ(ui_.OpenedUrls, std::vector<std::string>{TESSIVO_HOMEPAGE});
  QTest::mouseClick(about().Link, Qt::LeftButton);
  // The right button adds nothing, so the list ends at two addresses after three clicks.
  QTest::mouseClick(about().Link, Qt::RightButton);
  EXPECT_EQ(ui_.OpenedUrls, (std::vector<std::string>{TESSIVO_HOMEPAGE, TESSIVO_HOMEPAGE}));
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_TRUE(about().isVisible());
}

TEST_F(AboutBox, TabReachesTheLinkAndReturnOrSpaceOpensIt) {
  main().AboutClick();
  ASSERT_TRUE(about().Link->focusPolicy() & Qt::TabFocus);
  // The ring has two stops, and the link has to take Return for itself: in a dialog an unhandled
  // Return goes on to the default button, which could press OK and hide the box.
  EXPECT_EQ(TabOrder(about().OKButton), (std::vector<QWidget*>{about().OKButton, about().Link}));
  about().Link->setFocus();
  QTest::keyClick(about().Link, Qt::Key_Return);
  QTest::keyClick(about().Link, Qt::Key_Space);
  EXPECT_EQ(ui_.OpenedUrls, (std::vector<std::string>{TESSIVO_HOMEPAGE, TESSIVO_HOMEPAGE}));
  EXPECT_TRUE(about().isVisible()) << "Return on the link does not press OK";
}

}  // namespace
}  // namespace tessivo
