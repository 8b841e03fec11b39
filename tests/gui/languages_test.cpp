// The window in German and French: the forms, the boxes (texts of the core
// among them) and Qt's own buttons in the user's language, with menus whose
// mnemonics stay unique. English needs no catalog.

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <map>

#include "app/languages.h"
#include "app/qt_ui_platform.h"
#include "dialogs/about_box.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/box_texts.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

// The forms are made after the catalogs are installed, as at start-up.
class Translated : public test::GuiFixture {
 protected:
  // Left empty so that no form exists before Start has put the catalogs in; Start then runs the
  // base SetUp itself. Until it has, main() and app_.Forms must not be used.
  void SetUp() override {}
  // The application object outlives the tests, so a catalog left installed would translate the
  // forms of the next one. The translators are found as children of the application, and
  // findChildren hands back a list of its own, so deleting one does not upset the loop.
  void TearDown() override {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
  void Start(const char* locale) {
    ASSERT_EQ(InstallTranslations(QLocale(QString::fromLatin1(locale))), QString::fromLatin1(locale).left(2));
    GuiFixture::SetUp();
  }
};

// Start is not called, so there are no forms here. An empty string from InstallTranslations means
// no catalog, and BoxText then gives the English text back as it is.
TEST_F(Translated, EnglishAndTheCLocaleLoadNoCatalog) {
  for (const char* locale : {"C", "en_US", "en_GB"})
    EXPECT_EQ(InstallTranslations(QLocale(QString::fromLatin1(locale))), QString()) << locale;
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().empty());
  EXPECT_EQ(BoxText("Cannot open file /tmp/a.txt"), "Cannot open file /tmp/a.txt");
}

TEST_F(Translated, FormsSpeakGerman) {
  Start("de_DE");
  EXPECT_EQ(main().menuBar()->actions().first()->text(), "&Datei");
  EXPECT_EQ(main().Options->text(), "&Optionen...");
  EXPECT_EQ(main().SBAdd->toolTip(), "Ein Zitat hinzufügen");
  const TFileOptions& options = *app_.Forms.FileOptions;
  EXPECT_EQ(options.windowTitle(), "Optionen");
  EXPECT_EQ(options.CancelBtn->text(), "Abbrechen");
  EXPECT_EQ(options.SigsDB->text(), "SigsDB-Datei");
  EXPECT_EQ(app_.Forms.Find->windowTitle(), "Suchen nach");
  EXPECT_EQ(app_.Forms.AddSigDialog->CancelBtn->text(), "Abbrechen");
}

TEST_F(Translated, TheEmptyListsStandInIsTranslatedButASigIsShownAsItIs) {
  Start("de_DE");
  using namespace std::string_literals;
  // With the sig ID off, the clipboard should hold just the shown text and a newline.
  state_.Settings.SigIDChar = Flag("N");
  LoadDatabase(""s);
  EXPECT_EQ(MemoShown(), "Keine Sigs");
  main().CopyToClipClick();
  EXPECT_EQ(ui_.Clipboard, "Keine Sigs\n") << "copied as shown";
  LoadDatabase("No sigs\0"s);
  EXPECT_EQ(MemoShown(), "No sigs");
  main().CopyToClipClick();
  EXPECT_EQ(ui_.Clipboard, "No sigs\n");
}

// Texts composed by the core in English, as a box shows them in German: the
// variable parts stay, a reason inside is translated too.
TEST_F(Translated, BoxTextsOfTheCoreAreTranslatedAroundTheirPaths) {
  Start("de_DE");
  // Each \r of the core becomes \n in the box. The %1 inside the first path must come out
  // untouched, so a path may not be read as a pattern for further arguments. A text without a
  // translation falls through unchanged.
  const struct {
    const char* English;
    const char* German;
  } rows[] = {
      {"Delete this sig\rAre you sure?", "Diese Sig löschen\nSind Sie sicher?"},
      {"Cannot open file /tmp/Haus %1.txt", "Die Datei /tmp/Haus %1.txt kann nicht geöffnet werden"},
      {"Cannot load the sigs database /s/q.sdb: File not found.\rChoose another one in File, Options; the setting is "
       "kept in /c/Tessivo.ini",
       "Die Sig-Datenbank /s/q.sdb kann nicht geladen werden: Datei nicht gefunden.\nWählen Sie unter Datei, Optionen "
       "eine andere; die Einstellung steht in /c/Tessivo.ini"},
      {"The sigs database /q.sdb is being changed by another program (it stayed locked for 5 seconds); nothing was "
       "changed, try again",
       "Die Sig-Datenbank /q.sdb wird gerade von einem anderen Programm geändert (sie blieb 5 Sekunden lang gesperrt); "
       "es wurde nichts geändert, bitte erneut versuchen"},
      {"The change was made but may not be on disk yet",
       "Die Änderung wurde vorgenommen, ist aber möglicherweise noch nicht auf dem Datenträger"},
      {"Sorry, no match found", "Leider keine Übereinstimmung gefunden"},
      {"A text the program does not know", "A text the program does not know"},
  };
  for (const auto& row : rows) EXPECT_EQ(BoxText(row.English), QString::fromUtf8(row.German));
}

// A real box: the program's question and Qt's buttons in one language.
TEST_F(Translated, MessageBoxAndItsButtonsSpeakGerman) {
  Start("de_DE");
  QStringList seen;
  // MessageBox blocks until the box is closed, so the look at it is queued beforehand and runs
  // from the box's own event loop. The reject() at the end lets MessageBox return.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen << box->text();
    for (QAbstractButton* button : box->buttons()) seen << button->text().remove(QLatin1Char('&'));
    box->reject();
  });
  QtUiPlatform platform;
  platform.MessageBox("Delete this sig\rAre you sure?", BoxKind::Confirmation, BoxButtons::YesNoCancel);
  EXPECT_TRUE(seen.contains("Diese Sig löschen\nSind Sie sicher?")) << seen.join('|').toStdString();
  EXPECT_TRUE(seen.contains("Ja") && seen.contains("Nein") && seen.contains("Abbrechen"))
      << seen.join('|').toStdString();
}

// The letters after "&" in the texts given, each shown once.
std::string Clashes(const QStringList& texts) {
  // Maps each letter, in lower case, to the last text that used it. "&Datei" and "&drucken" both
  // give d, so the result is "&Datei / &drucken; "; an empty result means no clash.
  std::map<QChar, QString> taken;
  std::string clashes;
  for (const QString& text : texts) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size()) continue;
    const QChar key = text[at + 1].toLower();
    if (taken.contains(key)) clashes += (taken[key] + " / " + text + "; ").toStdString();
    taken[key] = text;
  }
  return clashes;
}

QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

// Labels count as well as buttons, because a label with a buddy takes a mnemonic for its field.
// The search goes down through nested widgets too.
QStringList ButtonTexts(const QWidget& form) {
  QStringList texts;
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) texts << b->text();
  for (const QLabel* l : form.findChildren<QLabel*>()) texts << l->text();
  return texts;
}

class TranslatedMnemonics : public Translated, public ::testing::WithParamInterface<const char*> {};

TEST_P(TranslatedMnemonics, AreUniqueInEachMenuAndDialog) {
  Start(GetParam());
  // The bar and each menu are checked apart, since a letter may be used again in another menu.
  // Each entry of the bar must have a menu, as menu() is dereferenced in the loop.
  EXPECT_EQ(Clashes(Texts(main().menuBar()->actions())), "") << "the menu bar";
  for (const QAction* menu : main().menuBar()->actions())
    EXPECT_EQ(Clashes(Texts(menu->menu()->actions())), "") << menu->text().toStdString();
  const QWidget* dialogs[] = {app_.Forms.Find.get(), app_.Forms.FileOptions.get(), app_.Forms.EditTextForm.get(),
                              app_.Forms.AddSigDialog.get()};
  for (const QWidget* form : dialogs) EXPECT_EQ(Clashes(ButtonTexts(*form)), "") << form->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedMnemonics, ::testing::Values("de_DE", "fr_FR"));

// The width a caption needs to be read whole.
int Needed(const QWidget& control) {
  // A push button is measured by its drawn text, without the & that marks the mnemonic, plus its
  // icon; its size hint would add frame and margins. Other kinds of button go by their size hint.
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) +
           (button->icon().isNull() ? 0 : button->iconSize().width());
  const auto* label = qobject_cast<const QLabel*>(&control);
  // A wrapping label can use further lines and a picture has no caption, so 0 lets both pass at
  // any width.
  if (label != nullptr && (label->wordWrap() || !label->pixmap().isNull())) return 0;
  return control.sizeHint().width();
}

class TranslatedCaptions : public Translated, public ::testing::WithParamInterface<const char*> {};

TEST_P(TranslatedCaptions, AreNotCutOffAndPushTheirNeighboursAside) {
  Start(GetParam());
  // Has to follow Start: only then do the forms carry the translated captions that need the room.
  MakeRoomForCaptions(app_);
  const QWidget* dialogs[] = {app_.Forms.Find.get(), app_.Forms.FileOptions.get(), app_.Forms.EditTextForm.get(),
                              app_.Forms.AddSigDialog.get(), app_.Forms.AboutBox.get()};
  for (const QWidget* form : dialogs) {
    for (const QWidget* c : form->findChildren<QWidget*>()) {
      if (qobject_cast<const QAbstractButton*>(c) == nullptr && qobject_cast<const QLabel*>(c) == nullptr) continue;
      const std::string where = form->objectName().toStdString() + "/" + c->objectName().toStdString();
      EXPECT_LE(Needed(*c), c->width()) << where;
      EXPECT_LE(c->geometry().right(), c->parentWidget()->width()) << where;
      // A caption beside its field, as Find's, must not run under it.
      if (const auto* label = qobject_cast<const QLabel*>(c); label != nullptr && label->buddy() != nullptr) {
        EXPECT_FALSE(label->geometry().intersects(label->buddy()->geometry())) << where << " runs under its field";
      }
    }
  }
  const TFileOptions& options = *app_.Forms.FileOptions;
  // ToFile is no label with a buddy, so the loop does not compare it with its field. In English it
  // ends at 16 + 97 - 1 = 112 and ActEdit starts at 120; a longer caption must push the field
  // along.
  EXPECT_LT(options.ToFile->geometry().right(), options.ActEdit->x());
  EXPECT_LT(options.SigsDBEdit->geometry().right(), options.BrowseSDB->x());
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedCaptions, ::testing::Values("de_DE", "fr_FR"));

}  // namespace
}  // namespace tessivo
