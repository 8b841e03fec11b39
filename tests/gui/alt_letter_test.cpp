// Alt with a letter that is no mnemonic types nothing, in every text field of
// every form; plain typing around it goes on as before.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <vector>

#include "dialogs/add_sig_dialog.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

class AltLetters : public test::GuiFixture {
 protected:
  std::vector<QWidget*> AllForms() {
    const Forms& f = app_.Forms;
    return {f.TessivoMain.get(), f.AddSigDialog.get(), f.Find.get(), f.FileOptions.get(), f.EditTextForm.get()};
  }
};

QString TextOf(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

void Clear(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->clear();
  qobject_cast<QPlainTextEdit*>(field)->clear();
}

// Every field the user can type into, found rather than listed, so that a
// field added later is held to the rule too.
std::vector<QWidget*> TypingFields(QWidget* form) {
  std::vector<QWidget*> fields;
  for (QLineEdit* line : form->findChildren<QLineEdit*>())
    if (!line->isReadOnly()) fields.push_back(line);
  for (QPlainTextEdit* memo : form->findChildren<QPlainTextEdit*>())
    if (!memo->isReadOnly()) fields.push_back(memo);
  return fields;
}

TEST_F(AltLetters, AreTypedIntoNoFieldOfAnyForm) {
  int checked = 0;
  for (QWidget* form : AllForms()) {
    form->show();
    for (QWidget* field : TypingFields(form)) {
      const std::string name = form->objectName().toStdString() + "." + field->objectName().toStdString();
      field->setEnabled(true);
      field->setFocus();
      Clear(field);
      QTest::keyClicks(field, QStringLiteral("Sig"));
      QTest::keyClick(field, Qt::Key_J, Qt::AltModifier);
      QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
      QTest::keyClick(field, Qt::Key_5, Qt::AltModifier);
      QTest::keyClick(field, Qt::Key_K, Qt::AltModifier);
      QTest::keyClicks(field, QStringLiteral("na"));
      EXPECT_EQ(TextOf(field).toStdString(), "Signa") << name;
      ++checked;
    }
    form->hide();
  }
  // Add's memo, Find's field, Options' active sig file, the e-mail info text.
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace tessivo
