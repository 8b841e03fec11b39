// Where the forms open: every dialog belongs to the main window and stays
// modeless, and no form opens outside the screen's available area.

#include <QScreen>
#include <QWindow>

#include "dialogs/about_box.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

class Placement : public test::GuiFixture {
 protected:
  std::vector<QWidget*> Dialogs() {
    return {app.forms.AddSigDialog.get(), app.forms.Find.get(), app.forms.FileOptions.get(), app.forms.AboutBox.get(),
            app.forms.EditTextForm.get()};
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
  TEditTextForm& editor = *app.forms.EditTextForm;
  const QRect area = editor.screen()->availableGeometry();
  const struct {
    QPoint at;
    QSize size;
  } rows[] = {{{94, area.bottom() - 100}, {643, 300}}, {{94, 260}, area.size() + QSize(200, 200)}};
  for (const auto& row : rows) {
    editor.move(row.at);
    editor.resize(row.size);
    editor.show();
    EXPECT_TRUE(area.contains(editor.frameGeometry())) << editor.frameGeometry().y() << " " << editor.height();
    editor.hide();
  }
  main().move(area.right() - 100, area.top());
  main().show();
  EXPECT_TRUE(area.contains(main().frameGeometry()));
}

}  // namespace
}  // namespace tessivo
