// Where the forms open: every dialog belongs to the main window and stays
// modeless, and no form opens outside the screen's available area.

#include <QScreen>
#include <QWindow>

#include "dialogs/about_box.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/screen_fit.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

class Placement : public test::GuiFixture {
 protected:
  std::vector<QWidget*> Dialogs() {
    return {app_.Forms.AddSigDialog.get(), app_.Forms.Find.get(), app_.Forms.FileOptions.get(),
            app_.Forms.AboutBox.get(), app_.Forms.EditTextForm.get()};
  }
};

TEST_F(Placement, EveryDialogIsAModelessWindowOfTheMainWindow) {
  main().show();
  for (QWidget* dialog : Dialogs()) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_EQ(dialog->parentWidget(), &main());
    EXPECT_TRUE(dialog->isWindow());
    dialog->show();
    EXPECT_FALSE(dialog->isModal());
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), main().windowHandle());
    dialog->hide();
  }
}

// The e-mail info editor's fixed place and a size larger than the screen,
// as at twice the scale on a small screen.
TEST_F(Placement, AFormThatWouldReachPastTheScreenIsMovedAndShrunkIntoIt) {
  TEditTextForm& editor = *app_.Forms.EditTextForm;
  const QRect area = editor.screen()->availableGeometry();
  const struct {
    QPoint At;
    QSize Size;
  } rows[] = {{{94, area.bottom() - 100}, {643, 300}}, {{94, 260}, area.size() + QSize(200, 200)}};
  for (const auto& row : rows) {
    editor.move(row.At);
    editor.resize(row.Size);
    editor.show();
    EXPECT_TRUE(area.contains(editor.frameGeometry())) << editor.frameGeometry().y() << " " << editor.height();
    editor.hide();
  }
  main().move(area.right() - 100, area.top());
  main().show();
  EXPECT_TRUE(area.contains(main().frameGeometry()));
}

// A window kept clear of another: beside it where the screen has room, the
// sides tried right, below, left, above; else where it hides least.
TEST(PlaceClearOf, TakesTheFirstSideWithRoomElseTheLeastHidden) {
  const QRect screen(0, 0, 1000, 800);
  const QSize find(340, 130);
  const struct {
    const char* Name;
    QRect KeepClear;
    QPoint Expected;
  } rows[] = {
      {"roomOnTheRight", {100, 100, 400, 300}, {504, 100}},
      {"rightEdgeRoomBelow", {500, 100, 500, 300}, {500, 404}},
      {"rightAndBottomFullRoomLeft", {400, 100, 600, 700}, {56, 100}},
      {"onlyAbove", {0, 300, 1000, 500}, {0, 166}},
      {"fillsTheScreenCornerHidesLeast", {0, 0, 1000, 800}, {660, 0}},
      {"nearlyFullHidesLeast", {0, 0, 900, 800}, {660, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QPoint at = PlaceClearOf(row.KeepClear, find, screen);
    EXPECT_EQ(at, row.Expected);
    EXPECT_TRUE(screen.contains(QRect(at, find))) << "within the screen";
  }
}

}  // namespace
}  // namespace tessivo
