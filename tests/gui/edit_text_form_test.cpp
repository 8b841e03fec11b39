// The e-mail info editor: opened from the Options dialog with the file's
// text, and what the file holds after its buttons.

#include <sys/stat.h>

#include <QTest>
#include <filesystem>
#include <functional>

#include "dialogs/edit_text_form.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"
#include "platform/file_paths.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// The text travels from the file named in Settings through the Options dialog's Edit text button
// into the memo, and back to the file on OK. Tests drive that path by clicks and then compare
// Memo(), the raw bytes from InfoFile() and the errors recorded in ui_.
class Editor : public test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    state_.Settings.EmailInfFile = dir_.file("info.txt");
    state_.Settings.UseEmInf = Flag("+");
    main().OptionsClick();
  }
  TEditTextForm& editor() { return *app_.Forms.EditTextForm; }
  void PressEditText() { app_.Forms.FileOptions->EditTextButton->click(); }
  // toPlainText() ends lines with a bare LF and turns a no-break space into a plain space, so
  // Memo() cannot show what line ends or spaces the file has; InfoFile() is for that.
  std::string Memo() { return editor().EmailInfText->toPlainText().toStdString(); }
  std::string InfoFile() { return test::ReadBytes(state_.Settings.EmailInfFile); }
};

TEST_F(Editor, ControlsSitInTheirPlacesAndKeepThemWhenResized) {
  TEditTextForm& e = editor();
  EXPECT_EQ(e.windowTitle(), "Edit e-mail info text");
  EXPECT_EQ(e.size(), QSize(643, 300));
  EXPECT_EQ(e.pos(), QPoint(94, 260));
  EXPECT_EQ(e.font().pixelSize(), 13);
  EXPECT_FALSE(e.EmailInfText->isReadOnly());
  EXPECT_EQ(e.EmailInfText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(e.EmailInfText->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(e.EmailInfText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  const std::tuple<QWidget*, QString, QRect> rows[] = {{e.EmailInfText, "", {0, 0, 633, 241}},
                                                       {e.ImportButton, "&Import text", {0, 240, 89, 33}},
                                                       {e.Clear, "&Clear text", {96, 240, 89, 33}},
                                                       {e.OK, "&OK", {480, 240, 73, 33}},
                                                       {e.Cancel, "Ca&ncel", {560, 240, 73, 33}}};
  // Resized well past 643 x 300 and given its events first, so a layout that stretched or moved a
  // control would show in the comparison.
  e.show();
  e.resize(800, 500);
  QApplication::processEvents();
  for (const auto& [control, caption, geometry] : rows) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_EQ(button->text(), caption);
      // Qt turns autoDefault on by itself for push buttons in a QDialog, where such a button can
      // answer Return.
      EXPECT_FALSE(button->isDefault() || button->autoDefault());
    }
  }
}

// What the test does between opening the editor and pressing OK; both typing kinds enter Tel, a
// line end and 555.
enum class Edit { None, ClearAll, TypeAtEnd, TypeWithShiftEnter };

struct SaveRow {
  const char* Name;
  std::string File;
  // The enum is written with its namespace because the member of the same name would otherwise
  // clash with it inside the struct.
  tessivo::Edit Edit;
  std::string Saved;
};
void PrintTo(const SaveRow& row, std::ostream* os) { *os << row.Name; }

class SavedBytes : public Editor, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SavedBytes, OkWritesTheMemoTextUnchanged) {
  const SaveRow& row = GetParam();
  test::WriteBytes(state_.Settings.EmailInfFile, row.File);
  PressEditText();
  ASSERT_TRUE(editor().isVisible());
  if (row.Edit == Edit::ClearAll) editor().Clear->click();
  if (row.Edit == Edit::TypeAtEnd || row.Edit == Edit::TypeWithShiftEnter) {
    // Typing goes in at the cursor, so it is moved behind the loaded text; otherwise Tel could
    // land in front of it.
    editor().EmailInfText->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor().EmailInfText, "Tel");
    const bool shift = row.Edit == Edit::TypeWithShiftEnter;
    // In Qt's text editors Shift+Return puts in a line separator, U+2028, where Return starts a
    // new paragraph; both have to reach the file as CR LF.
    QTest::keyClick(editor().EmailInfText, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::keyClicks(editor().EmailInfText, "555");
  }
  editor().OK->click();
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(InfoFile(), row.Saved);
}

// Too long for one row of the 633-pixel memo, so it shows whether a wrap on screen leaks into the
// file as a line end.
const std::string kLine200(200, 'x');

// In the Windows-1252 row the bytes e9 a0 80 alone would pass as one UTF-8 character; the lone 93
// after them cannot, so the encoding has to be judged over the whole text. The last row needs the
// s suffix for its NUL, and its no-break space shows that the save cannot simply take
// toPlainText().
INSTANTIATE_TEST_SUITE_P(
    Rows, SavedBytes,
    ::testing::Values(
        SaveRow{"CrLfWithFinalLineEnd", "Jo Bloggs\r\nSomewhere\r\n", Edit::None, "Jo Bloggs\r\nSomewhere\r\n"},
        SaveRow{"CrLfWithoutFinalLineEnd", "Jo Bloggs\r\n\r\nSomewhere", Edit::None, "Jo Bloggs\r\n\r\nSomewhere"},
        SaveRow{"LoneLfBecomesCrLf", "a\nb\n", Edit::None, "a\r\nb\r\n"},
        SaveRow{"ClearGivesZeroBytes", "a\r\nb\r\n", Edit::ClearAll, ""},
        SaveRow{"TypedTextEndsWithoutLineEnd", "", Edit::TypeAtEnd, "Tel\r\n555"},
        SaveRow{"ShiftEnterIsAPlainLineEnd", "", Edit::TypeWithShiftEnter, "Tel\r\n555"},
        SaveRow{"ALineOf200CharactersIsKeptWhole", kLine200 + "\r\nend", Edit::None, kLine200 + "\r\nend"},
        SaveRow{"Windows1252StaysWindows1252", "Caf\xe9\xa0\x80\r\n\x93quoted\x94\r\n", Edit::TypeAtEnd,
                "Caf\xe9\xa0\x80\r\n\x93quoted\x94\r\nTel\r\n555"},
        SaveRow{"Utf8NoBreakSpaceAndNulAreKept", "5\u00a0km\0x\r\n"s, Edit::None, "5\u00a0km\0x\r\n"s}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(Editor, EveryPrintableWindows1252ByteComesBackFromALoadAndASave) {
  std::string all;
  for (int b = 0x20; b < 0x100; ++b) {
    all.push_back(static_cast<char>(b));
    // Breaks after 0x3f, 0x5f and so on up to 0xff give seven lines of 32 bytes. The run includes
    // 0x7f and bytes that Windows-1252 leaves unassigned, such as 0x81, which must survive too.
    if (b % 32 == 31) all += "\r\n";
  }
  test::WriteBytes(state_.Settings.EmailInfFile, all);
  PressEditText();
  editor().OK->click();
  EXPECT_EQ(InfoFile(), all);
}

TEST_F(Editor, ImportThenCancelLeavesTheFileAndTheNextOpeningShowsItAgain) {
  test::WriteBytes(state_.Settings.EmailInfFile, "mine\r\n");
  test::WriteBytes(dir_.file("other.txt"), "imported\nlines");
  PressEditText();
  ui_.FileAnswers.push_back(dir_.file("other.txt"));
  editor().ImportButton->click();
  EXPECT_EQ(Memo(), "imported\nlines");
  const FileDialogRequest& request = ui_.FileRequests.back();
  ASSERT_EQ(request.Filters.size(), 2u);
  EXPECT_EQ(request.Filters[0].Name + request.Filters[0].Pattern, "Text files*.txt");
  EXPECT_EQ(request.Filters[1].Name + request.Filters[1].Pattern, "All files*.*");
  editor().Cancel->click();
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(InfoFile(), "mine\r\n");
  PressEditText();
  EXPECT_EQ(Memo(), "mine\n");
}

TEST_F(Editor, AnImportThatCannotBeOpenedLeavesTheMemo) {
  test::WriteBytes(state_.Settings.EmailInfFile, "mine");
  PressEditText();
  ui_.FileAnswers.push_back(dir_.file("gone.txt"));
  editor().ImportButton->click();
  EXPECT_EQ(ui_.Errors, std::vector<std::string>{"Cannot open file " + dir_.file("gone.txt")});
  EXPECT_EQ(Memo(), "mine");
}

TEST_F(Editor, EditTextAgainReplacesUnsavedChanges) {
  test::WriteBytes(state_.Settings.EmailInfFile, "saved");
  PressEditText();
  editor().Clear->click();
  PressEditText();
  EXPECT_EQ(Memo(), "saved");
}

// The INI file names no e-mail info file on a first start: the editor opens on
// the one beside it, not made yet, and OK makes it with the settings folder.
TEST_F(Editor, OnAFirstStartTheDefaultFileIsEditedAndMadeOnOk) {
  state_.Settings.EmailInfFile = DefaultEmailInfoPath(state_.IniPath);
  ASSERT_FALSE(std::filesystem::exists(FolderOf(state_.IniPath)));
  PressEditText();
  EXPECT_TRUE(ui_.Errors.empty());
  ASSERT_TRUE(editor().isVisible());
  // A file not there yet opens as empty text without an error; an existing path that cannot be
  // read is refused further down.
  EXPECT_EQ(Memo(), "");
  editor().EmailInfText->setPlainText("Jane Doe");
  editor().OK->click();
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(test::ReadBytes(dir_.file("config/tessivo/email-info.txt")), "Jane Doe");
}

// A FIFO would freeze the window until a writer came; a device never ends.
TEST_F(Editor, AFileThatCannotBeOpenedIsNamedAndTheEditorStaysClosed) {
  const std::string fifo = dir_.file("info.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, "/dev/zero"s, dir_.path()}) {
    state_.Settings.EmailInfFile = path;
    // Put in beforehand so that a failed load which emptied the memo would be noticed.
    editor().EmailInfText->setPlainText("earlier");
    PressEditText();
    EXPECT_EQ(ui_.Errors.back(), "Cannot open file " + path);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(Memo(), "earlier");
  }
}

TEST_F(Editor, ASaveThatFailsKeepsTheEditorOpenWithItsText) {
  test::WriteBytes(state_.Settings.EmailInfFile, "old");
  PressEditText();
  // The swap comes after the load, so the opening succeeds and the save alone fails. A folder in
  // the way stops root as well, which file permissions would not.
  std::filesystem::remove(state_.Settings.EmailInfFile);
  std::filesystem::create_directory(state_.Settings.EmailInfFile);  // a folder where the file was
  editor().EmailInfText->setPlainText("new text");
  editor().OK->click();
  EXPECT_EQ(ui_.Errors, std::vector<std::string>{"Cannot create file " + state_.Settings.EmailInfFile});
  EXPECT_TRUE(editor().isVisible());
  EXPECT_EQ(Memo(), "new text");
}

TEST_F(Editor, EnterStartsANewLineAltLettersAreNotTypedAndEscCancels) {
  test::WriteBytes(state_.Settings.EmailInfFile, "");
  PressEditText();
  editor().EmailInfText->setFocus();
  QTest::keyClicks(editor().EmailInfText, "a");
  QTest::keyClick(editor().EmailInfText, Qt::Key_Return);
  // Neither Alt letter may reach the text: the memo must hold a, the line end and b.
  QTest::keyClick(editor().EmailInfText, Qt::Key_X, Qt::AltModifier);
  QTest::keyClick(editor().EmailInfText, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
  QTest::keyClicks(editor().EmailInfText, "b");
  EXPECT_EQ(Memo(), "a\nb");
  QTest::keyClick(editor().EmailInfText, Qt::Key_Escape);
  EXPECT_FALSE(editor().isVisible());
  EXPECT_EQ(InfoFile(), "") << "Esc writes nothing";
}

}  // namespace
}  // namespace tessivo
