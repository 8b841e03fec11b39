// What a screen reader finds in every form: each control a user can reach or
// press has a role and a name, hints stay descriptions, labels name their
// fields. The same check runs over the real accessibility bus in
// tests/e2e/accessibility_e2e.sh.

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/about_box.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

// Sweeps Qt's accessibility tree of the main window and five dialogs and compares what the
// controls report. Walk calls a visitor on an interface before going into its children, and
// Pressable lets the first test demand a name from controls that take a press or text even when
// they do not report themselves focusable. Of and Name turn a widget into the interface or the
// name text that the expectations use. The first test applies one general rule to whole forms,
// while the other two pin exact roles, names and descriptions of chosen controls.
bool Pressable(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu: return true;
    default: return false;
  }
}

// Every interface below root, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
  visit(root);
  for (int i = 0; i < root->childCount(); ++i) {
    // Qt may return null for an index below childCount, and such a child is skipped because visit
    // would dereference it.
    if (QAccessibleInterface* child = root->child(i)) Walk(child, visit);
  }
}

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
// The result of Of is used without a null check, so object must be one that Qt has an accessible
// interface for.
std::string Name(QObject* object) { return Of(object)->text(QAccessible::Name).toStdString(); }

class Accessibility : public test::GuiFixture {};

TEST_F(Accessibility, EveryControlOfEveryFormHasARoleAndAName) {
  // The list is written by hand: a new form comes under this check only once it is added here.
  QWidget* const forms[] = {&main(),
                            app_.Forms.AddSigDialog.get(),
                            app_.Forms.Find.get(),
                            app_.Forms.FileOptions.get(),
                            app_.Forms.AboutBox.get(),
                            app_.Forms.EditTextForm.get()};
  for (QWidget* form : forms) {
    // The form must be on screen first. Controls of a hidden form report themselves invisible, so
    // the visitor would skip them and the test would pass without checking anything.
    form->show();
    Walk(Of(form), [form](QAccessibleInterface* control) {
      // This ends the visit of this one control only; Walk still goes on into its children.
      if (control->state().invisible) return;
      const std::string where = form->objectName().toStdString() + "/" + control->object()->objectName().toStdString();
      EXPECT_NE(control->role(), QAccessible::NoRole) << where;
      if (control->state().focusable || Pressable(control->role())) {
        EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty()) << where << " has no name";
      }
    });
    form->hide();
  }
}

TEST_F(Accessibility, SpeedButtonsAreNamedOnAToolBarAndKeepTheirHintsAsDescriptions) {
  EXPECT_EQ(Of(main().MainToolbar)->role(), QAccessible::ToolBar);
  // A button whose hint had replaced its name would report "Add a quote" where "Add" is expected.
  // The last row has the same text for both, so it cannot tell the two apart.
  const std::tuple<QToolButton*, const char*, const char*> rows[] = {
      {main().SBAdd, "Add", "Add a quote"},
      {main().SBNext, "Next", "Go to next quote"},
      {main().SBRandom, "Random", "Choose a random quote"},
      {main().SBCopyToClip, "Copy to clipboard", "Copy to clipboard"},
  };
  for (const auto& [button, name, hint] : rows) {
    EXPECT_EQ(Name(button), name);
    EXPECT_EQ(Of(button)->text(QAccessible::Description).toStdString(), hint);
  }
  EXPECT_EQ(Name(main().MainMemo), "Sig text");
}

TEST_F(Accessibility, FieldsAreNamedByTheirLabelsAndTheBrowseButtonsDiffer) {
  TFileOptions& options = *app_.Forms.FileOptions;
  // The buddy is checked beside the name because a name set directly on the field would satisfy
  // the next check without any label being tied to it.
  EXPECT_EQ(options.SigsDB->buddy(), options.SigsDBEdit);
  EXPECT_EQ(Name(options.SigsDBEdit), "SigsDB file");
  EXPECT_EQ(Name(options.ActEdit), "Active sig file");
  EXPECT_NE(Name(options.BrowseSDB), Name(options.BrowseActive));
  EXPECT_EQ(options.BrowseSDB->text(), "Browse...") << "the caption stays";
  EXPECT_EQ(app_.Forms.Find->Label1->buddy(), app_.Forms.Find->SearchFor);
  EXPECT_EQ(Name(app_.Forms.Find->SearchFor), "Text to find");
  EXPECT_FALSE(Name(app_.Forms.AddSigDialog->Addsigmemo).empty());
  EXPECT_FALSE(Name(app_.Forms.EditTextForm->EmailInfText).empty());
  EXPECT_EQ(Of(app_.Forms.AboutBox->Link)->role(), QAccessible::Link);
  EXPECT_EQ(Name(app_.Forms.AboutBox->Link), TESSIVO_HOMEPAGE);
}

}  // namespace
}  // namespace tessivo
