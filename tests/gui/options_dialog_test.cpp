// The Options dialog: its controls, filling from the settings, the clicks
// that change the flags at once, OK with its reload rule, Cancel, and the
// modal first start.

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

class Options : public test::GuiFixture {
 protected:
  TFileOptions& dialog() { return *app_.Forms.FileOptions; }
  // The three flags in a fixed order: e-mail info file, active file, sig ID. "+-Y" means that the
  // info file is used, the sig goes to the clipboard and the sig ID is inserted.
  std::string Flags() const {
    const Settings& s = state_.Settings;
    return s.UseEmInf.str() + s.UseActive.str() + s.SigIDChar.str();
  }
  // Browses to path in the SigsDB open dialog.
  void BrowseSDB(const std::string& path) {
    // The answer must be queued before the click, because the handler asks the fake platform for a
    // path while click() is still running.
    ui_.FileAnswers.push_back(path);
    dialog().BrowseSDB->click();
  }
  static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
};

TEST_F(Options, ControlsSitInTheirPlacesWithTheirCaptionsAndStates) {
  struct Row {
    QWidget* Control;
    QString Caption;
    QRect Geometry;
    bool Enabled;
  };
  // Tries button, then label, and takes anything else for a line edit without a check, so a row
  // may hold only these three kinds of control.
  const auto caption = [](QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return qobject_cast<QLineEdit*>(w)->text();
  };
  TFileOptions& d = dialog();
  // The states before any filling agree with each other: Clipboard is checked, so ActEdit and
  // BrowseActive are off, and UseEmInfFile is unchecked, so EditTextButton is off.
  const Row rows[] = {{d.SigsDB, "SigsDB file", {16, 24, 63, 13}, true},
                      {d.SigsDBEdit, "", {104, 16, 217, 21}, true},
                      {d.BrowseSDB, "Browse...", {328, 16, 73, 25}, true},
                      {d.Active, "Send sig to", {16, 56, 65, 13}, true},
                      {d.Clipboard, "Clipboard", {16, 72, 81, 17}, true},
                      {d.ToFile, "Active sig file:", {16, 88, 97, 17}, true},
                      {d.ActEdit, "", {120, 80, 201, 21}, false},
                      {d.BrowseActive, "Browse...", {328, 80, 73, 25}, false},
                      {d.SigID, "Insert sig ID (-- )", {16, 128, 113, 17}, true},
                      {d.UseEmInfFile, "Use e-mail info file", {16, 160, 129, 17}, true},
                      {d.EditTextButton, "&Edit text...", {152, 160, 75, 25}, false},
                      {d.OKBtn, "OK", {96, 204, 77, 27}, true},
                      {d.CancelBtn, "Cancel", {180, 204, 77, 27}, true},
                      {d.HelpBtn, "&Help", {264, 204, 77, 27}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Control->objectName().toStdString());
    EXPECT_EQ(caption(row.Control), row.Caption);
    EXPECT_EQ(row.Control->geometry(), row.Geometry);
    EXPECT_EQ(row.Control->isEnabled(), row.Enabled);
  }
  EXPECT_TRUE(d.SigsDBEdit->isReadOnly());
  EXPECT_TRUE(d.Clipboard->isChecked());
  EXPECT_FALSE(d.ToFile->isChecked() || d.SigID->isChecked() || d.UseEmInfFile->isChecked());
  EXPECT_TRUE(d.OKBtn->isDefault());
  EXPECT_FALSE(d.OKBtn->icon().isNull() || d.CancelBtn->icon().isNull() || d.HelpBtn->icon().isNull());
  EXPECT_EQ(d.windowTitle(), "Options");
  EXPECT_EQ(d.size(), QSize(416, 240));
  EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "not sizeable";
  EXPECT_EQ(d.font().pixelSize(), 11);
  EXPECT_TRUE(d.font().bold());
  EXPECT_FALSE(d.SigsDBChanged);
  // Position and focus are looked at only after the dialog has been opened, since they are settled
  // by the opening and not by the creation.
  main().OptionsClick();
  EXPECT_EQ(d.geometry().center(), d.screen()->availableGeometry().center()) << "centred on the screen";
  EXPECT_EQ(d.focusWidget(), d.OKBtn) << "the focus starts on OK";

  // Walks the focus chain from OK, always at least one step, and passes over widgets that Tab does
  // not stop at, such as labels. The chain does not leave out disabled controls, so HelpBtn has
  // its place in the order although Tab would skip it while it is off.
  QWidget* next = d.OKBtn;
  const std::vector<QWidget*> order = {d.CancelBtn, d.HelpBtn,      d.SigsDBEdit,    d.BrowseSDB,
                                       d.ActEdit,   d.UseEmInfFile, d.BrowseActive,  d.Clipboard,
                                       d.ToFile,    d.SigID,        d.EditTextButton};
  for (QWidget* expected : order) {
    do next = next->nextInFocusChain();
    while ((next->focusPolicy() & Qt::TabFocus) == 0);
    EXPECT_EQ(next, expected) << "tab order reached " << next->objectName().toStdString();
  }
}

// The three flag strings go into the settings; the three booleans say which boxes must then be
// checked. Clipboard needs no column, being the opposite of ToFileChecked.
struct FillRow {
  const char* Name;
  const char* UseEmInf;
  const char* UseActive;
  const char* SigId;
  bool EmInfChecked;
  bool ToFileChecked;
  bool SigIdChecked;
};
// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const FillRow& row, std::ostream* os) { *os << row.Name; }

class Filling : public Options, public ::testing::WithParamInterface<FillRow> {};

TEST_P(Filling, ShowsTheSettingsAndEnablesTheControlsTheyAllow) {
  const FillRow& row = GetParam();
  state_.Settings.SigsDBFile = "/data/q.sdb";
  state_.Settings.ActiveFile = "/home/u/.signature";
  state_.Settings.UseEmInf = Flag(row.UseEmInf);
  state_.Settings.UseActive = Flag(row.UseActive);
  state_.Settings.SigIDChar = Flag(row.SigId);
  // Setting a check box from code can run its click or toggle handler, which writes to the same
  // flags. Comparing before and after shows that filling the dialog leaves them alone, odd values
  // included, though the boxes show those as off.
  const std::string flagsBefore = Flags();
  // Opened twice: the second filling starts from the states the first left.
  for (int opening = 0; opening < 2; ++opening) {
    main().SBOptions->click();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(Text(dialog().SigsDBEdit), "/data/q.sdb");
    EXPECT_EQ(Text(dialog().ActEdit), "/home/u/.signature");
    EXPECT_EQ(dialog().UseEmInfFile->isChecked(), row.EmInfChecked);
    EXPECT_EQ(dialog().EditTextButton->isEnabled(), row.EmInfChecked);
    EXPECT_EQ(dialog().ToFile->isChecked(), row.ToFileChecked);
    EXPECT_EQ(dialog().Clipboard->isChecked(), !row.ToFileChecked);
    EXPECT_EQ(dialog().ActEdit->isEnabled(), row.ToFileChecked);
    EXPECT_EQ(dialog().BrowseActive->isEnabled(), row.ToFileChecked);
    EXPECT_EQ(dialog().SigID->isChecked(), row.SigIdChecked);
    EXPECT_FALSE(dialog().SigsDBChanged);
    EXPECT_EQ(Flags(), flagsBefore) << "the handlers that ran wrote back what the flags held";
  }
}

// Only "+" and a capital "Y" count as on. The third row has an unknown letter, an empty flag and a
// small "y", and all of them must show as off.
INSTANTIATE_TEST_SUITE_P(Rows, Filling,
                         ::testing::Values(FillRow{"AllOn", "+", "+", "Y", true, true, true},
                                           FillRow{"AllOff", "-", "-", "N", false, false, false},
                                           FillRow{"OddValuesCountAsOff", "x", "", "y", false, false, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(Options, EachClickChangesItsFlagAndTheControlsAtOnce) {
  state_.Settings.ActiveFile = "a.sig";
  main().OptionsClick();
  TFileOptions& d = dialog();
  struct Step {
    QAbstractButton* Click;
    const char* Flags;
    bool EditText, ActiveBox;
  };
  // The clicks add up, starting from "--Y". UseEmInfFile gives "+-Y", ToFile "++Y", SigID "++N",
  // Clipboard takes the second flag back to "+-N", and the last two clicks return to "--Y". No OK
  // is pressed: each click writes straight to the settings.
  const Step steps[] = {{d.UseEmInfFile, "+-Y", true, false},  {d.ToFile, "++Y", true, true},
                        {d.SigID, "++N", true, true},          {d.Clipboard, "+-N", true, false},
                        {d.UseEmInfFile, "--N", false, false}, {d.SigID, "--Y", false, false}};
  for (const Step& step : steps) {
    step.Click->click();
    SCOPED_TRACE(step.Click->objectName().toStdString());
    EXPECT_EQ(Flags(), step.Flags);
    EXPECT_EQ(d.EditTextButton->isEnabled(), step.EditText);
    EXPECT_EQ(d.ActEdit->isEnabled(), step.ActiveBox);
    EXPECT_EQ(d.BrowseActive->isEnabled(), step.ActiveBox);
    EXPECT_EQ(Text(d.ActEdit), "a.sig") << "the path text stays";
  }
}

// Flags are written at the click, while the paths stay in their boxes until OK. So Cancel has
// nothing to undo: "++Y" remains, both path settings keep their old values, and neither the INI
// file nor other.sdb is created.
TEST_F(Options, CancelKeepsTheClickedFlagsButNotThePaths) {
  LoadDatabase("one\0"s);
  const std::string db = state_.Settings.SigsDBFile;
  state_.Settings.ActiveFile = "a.sig";
  main().OptionsClick();
  dialog().UseEmInfFile->click();
  dialog().ToFile->click();
  BrowseSDB(dir_.file("other.sdb"));
  dialog().ActEdit->setText("typed.sig");
  dialog().CancelBtn->click();

  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(Flags(), "++Y");
  EXPECT_EQ(state_.Settings.SigsDBFile, db);
  EXPECT_EQ(state_.Settings.ActiveFile, "a.sig");
  EXPECT_FALSE(test::Exists(state_.IniPath));
  EXPECT_FALSE(test::Exists(dir_.file("other.sdb")));
  EXPECT_EQ(Text(dialog().SigsDBEdit), dir_.file("other.sdb")) << "the boxes keep their text until the next filling";
  main().OptionsClick();
  EXPECT_EQ(Text(dialog().SigsDBEdit), db);
  EXPECT_EQ(Text(dialog().ActEdit), "a.sig");
}

// Keys are sent while a check box is concerned, not a button: Escape must still cancel, and Return
// must go on to the default button. The database is loaded first because OK without a SigsDB file
// would only warn and leave the dialog open.
TEST_F(Options, EscPressesCancelAndEnterPressesOk) {
  LoadDatabase("one\0"s);
  main().OptionsClick();
  dialog().SigID->setFocus();
  QTest::keyClick(&dialog(), Qt::Key_Escape);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state_.IniPath));

  main().OptionsClick();
  QTest::keyClick(dialog().SigID, Qt::Key_Return);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_TRUE(test::Exists(state_.IniPath)) << "OK saved the settings";
}

// What happens between opening the dialog and pressing OK. DeleteOutside removes the loaded file
// from the disk without touching the dialog, so its path box still names it.
enum class Before { Nothing, BrowseOther, BrowseNewName, BrowseSamePath, DeleteOutside };

struct OkRow {
  const char* Name;
  // The type is written with its namespace because the member has the same name and would
  // otherwise change what Before means inside the struct.
  tessivo::Before Before;
  const char* Shown;    // "two": the list was left alone
  const char* DbBytes;  // the chosen file afterwards; nullptr: the loaded file
};
void PrintTo(const OkRow& row, std::ostream* os) { *os << row.Name; }

class OkReload : public Options, public ::testing::WithParamInterface<OkRow> {};

TEST_P(OkReload, ReloadsOnlyWhenTheFileWasCreatedOrAnotherChosen) {
  const OkRow& row = GetParam();
  LoadDatabase("one\0two\0"s);
  // Moves on to the second sig as a marker. A reload would go back to the first one, so "two" in
  // the memo afterwards proves that the list was not loaded again.
  main().NextClick();
  test::WriteBytes(dir_.file("other.sdb"), "other\0"s);
  main().OptionsClick();
  // Follows the path that should be in force after OK. The two cases that choose another file
  // assign it inside the call; the others leave the path as it was loaded.
  std::string chosen = state_.Settings.SigsDBFile;
  switch (row.Before) {
    case Before::Nothing: break;
    case Before::BrowseOther: BrowseSDB(chosen = dir_.file("other.sdb")); break;
    case Before::BrowseNewName: BrowseSDB(chosen = dir_.file("typed.sdb")); break;
    case Before::BrowseSamePath: BrowseSDB(chosen); break;
    case Before::DeleteOutside: std::filesystem::remove(chosen); break;
  }
  dialog().OKBtn->click();

  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(ui_.Errors.empty()) << ui_.Errors.front();
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(MemoShown(), row.Shown);
  EXPECT_EQ(state_.Settings.SigsDBFile, chosen);
  EXPECT_EQ(state_.Sigs.SDBFile, chosen);
  if (row.DbBytes != nullptr) {
    EXPECT_EQ(test::ReadBytes(chosen), row.DbBytes);
  }
  EXPECT_EQ(main().SBRandom->isEnabled(), true);
}

// The two "No sigs" rows create the file, one because the name is new and one because the file has
// vanished under an unchanged path. The row with the same path shows that browsing alone is no
// reason to reload.
INSTANTIATE_TEST_SUITE_P(Rows, OkReload,
                         ::testing::Values(OkRow{"UnchangedFileKeepsTheList", Before::Nothing, "two", nullptr},
                                           OkRow{"AnotherFileIsLoaded", Before::BrowseOther, "other", nullptr},
                                           OkRow{"ATypedNewNameIsCreatedEmpty", Before::BrowseNewName, "No sigs", ""},
                                           OkRow{"TheSamePathRaisesNoChange", Before::BrowseSamePath, "two", nullptr},
                                           OkRow{"AFileDeletedOutsideIsCreatedAgain", Before::DeleteOutside, "No sigs",
                                                 ""}),
                         [](const auto& p) { return std::string(p.param.Name); });

// QLineEdit sends textChanged only when the text really differs, so two equal answers give one
// signal. SigsDBChanged is set by the first, and choosing the path already shown in a freshly
// filled dialog leaves it false.
TEST_F(Options, SettingABoxToTheTextItHoldsRaisesNoChangeEvent) {
  QSignalSpy changes(dialog().SigsDBEdit, &QLineEdit::textChanged);
  BrowseSDB("/a.sdb");
  BrowseSDB("/a.sdb");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(dialog().SigsDBChanged);
}

TEST_F(Options, TheOpenDialogOffersTheLastChosenPath) {
  BrowseSDB("/data/q.sdb");
  // No value stands for a user who backs out of the file dialog. The request is still recorded,
  // which lets the test see the starting path it was given.
  ui_.FileAnswers.push_back(std::nullopt);
  dialog().BrowseSDB->click();
  ASSERT_EQ(ui_.FileRequests.size(), 2u);
  const FileDialogRequest& first = ui_.FileRequests[0];
  EXPECT_EQ(first.Mode, FileDialogMode::Open);
  ASSERT_EQ(first.Filters.size(), 1u);
  EXPECT_EQ(first.Filters[0].Name, "Sigs database file");
  EXPECT_EQ(first.Filters[0].Pattern, "*.SDB");
  EXPECT_EQ(first.InitialName, "dorvamix.sdb");
  EXPECT_EQ(first.InitialPath, "");
  EXPECT_EQ(ui_.FileRequests[1].InitialPath, "/data/q.sdb");
  EXPECT_EQ(Text(dialog().SigsDBEdit), "/data/q.sdb") << "backing out changes nothing";

  main().OptionsClick();
  // ToFile comes first because BrowseActive is disabled until then, and click() on a disabled
  // button does nothing.
  dialog().ToFile->click();
  ui_.FileAnswers.push_back("/home/u/.signature");
  dialog().BrowseActive->click();
  const FileDialogRequest& save = ui_.FileRequests.back();
  EXPECT_EQ(save.Mode, FileDialogMode::Save);
  ASSERT_EQ(save.Filters.size(), 3u);
  EXPECT_EQ(save.Filters[0].Name + save.Filters[0].Pattern, "Sig files (*.SIG)*.SIG");
  EXPECT_EQ(save.Filters[1].Name + save.Filters[1].Pattern, "Text files (*.TXT)*.TXT");
  EXPECT_EQ(save.Filters[2].Name + save.Filters[2].Pattern, "All files (*.*)*.*");
  EXPECT_EQ(save.InitialName, "");
  EXPECT_EQ(Text(dialog().ActEdit), "/home/u/.signature");
}

// Going back to Clipboard disables ActEdit but does not empty it, and OK reads the box whether it
// is enabled or not. The second flag went to "+" and back, so the flags end as "--Y".
TEST_F(Options, OkWithClipboardStillTakesTheDisabledPathBox) {
  LoadDatabase("one\0"s);
  state_.Settings.ActiveFile = "old.sig";
  main().OptionsClick();
  dialog().ToFile->click();
  dialog().ActEdit->setText("typed.sig");
  dialog().Clipboard->click();
  dialog().OKBtn->click();
  EXPECT_EQ(state_.Settings.ActiveFile, "typed.sig");
  EXPECT_EQ(Flags(), "--Y");
}

// The byte e9 before a dot is not valid UTF-8, yet the path passes through a box that holds
// Unicode text. What OK reads back must be the same bytes, or the setting would name another file.
TEST_F(Options, APathThatIsNotUtf8ComesBackUnchanged) {
  LoadDatabase("one\0"s);
  state_.Settings.ActiveFile = "/home/u/caf\xe9.sig";
  main().OptionsClick();
  dialog().OKBtn->click();
  EXPECT_EQ(state_.Settings.ActiveFile, "/home/u/caf\xe9.sig");
}

// EmailInfFile is not among the five keys the program writes, so it must survive in its place,
// with the two path keys added after it. Each of the two clicks changes one flag: UseEmInf from -
// to + and SigIDChar from Y to N.
TEST_F(Options, TheIniFileGetsFiveKeysAndKeepsAHandAddedInfoKey) {
  std::filesystem::create_directories(std::filesystem::path(state_.IniPath).parent_path());
  test::WriteBytes(state_.IniPath, "[Files]\nEmailInfFile=/home/u/info.txt\n");
  LoadDatabase("one\0"s);
  main().OptionsClick();
  dialog().UseEmInfFile->click();
  dialog().SigID->click();
  dialog().OKBtn->click();
  EXPECT_EQ(test::ReadBytes(state_.IniPath),
            "[Files]\nEmailInfFile=/home/u/info.txt\nSigsDBFile=" + state_.Settings.SigsDBFile +
                "\nActiveFile=\n\n[Options]\nUseEmInf=+\nUseActive=-\nSigIDChar=N\n");
}

TEST_F(Options, RefusedSettingsCloseTheDialogAndKeepTheListBound) {
  LoadDatabase("one\0"s);
  const std::string loaded = state_.Settings.SigsDBFile;
  // A plain file named config stands where the INI path needs a folder, so the settings cannot be
  // written. The refusal comes after the new values are taken into memory but before the database
  // is touched: new.sdb is not created and the list stays with its old file.
  test::WriteBytes(dir_.file("config"), "a file where the folder should be");
  main().OptionsClick();
  BrowseSDB(dir_.file("new.sdb"));
  dialog().OKBtn->click();
  EXPECT_EQ(ui_.Errors, std::vector<std::string>{"Unable to write to Tessivo.ini"});
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(state_.Settings.SigsDBFile, dir_.file("new.sdb")) << "the settings in memory hold the new values";
  EXPECT_EQ(state_.Sigs.SDBFile, loaded);
  EXPECT_FALSE(test::Exists(dir_.file("new.sdb")));
  EXPECT_EQ(MemoShown(), "one");
}

// The path exists but is a folder, so reading it fails. That must not be taken for a missing file,
// which OK would create empty: there is one error, the folder remains and the old list stays on
// view.
TEST_F(Options, ASigsDBFileThatCannotBeReadIsLeftUntouched) {
  LoadDatabase("one\0"s);
  std::filesystem::create_directory(dir_.file("folder.sdb"));
  main().OptionsClick();
  BrowseSDB(dir_.file("folder.sdb"));
  dialog().OKBtn->click();
  ASSERT_EQ(ui_.Errors.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("folder.sdb")));
  EXPECT_EQ(MemoShown(), "one");
}

// No database was loaded, so the path box is empty. The check comes before saving, and the dialog
// stays open for another choice; at the modal first start the same warning closes it.
TEST_F(Options, OkWithoutASigsDBFileWarnsAndKeepsTheDialogOpen) {
  main().OptionsClick();
  dialog().OKBtn->click();
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, "Tessivo - no SigsDBFile selected, this MUST be selected");
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Warning);
  EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::Ok);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state_.IniPath));
}

// The INI file must not become the database as well. The check comes before anything is taken over
// or saved, so the setting still names the loaded file and the INI keeps its exact bytes.
TEST_F(Options, TheSettingsFileAsTheSigsDBFileWarnsAndKeepsTheDialogOpen) {
  std::filesystem::create_directories(std::filesystem::path(state_.IniPath).parent_path());
  test::WriteBytes(state_.IniPath, "[Files]\nEmailInfFile=/home/u/info.txt\n");
  LoadDatabase("one\0"s);
  const std::string loaded = state_.Settings.SigsDBFile;
  main().OptionsClick();
  BrowseSDB(state_.IniPath);
  dialog().OKBtn->click();
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_NE(ui_.Boxes[0].Text.find(state_.IniPath + " is the settings file"), std::string::npos) << ui_.Boxes[0].Text;
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(state_.Settings.SigsDBFile, loaded);
  EXPECT_EQ(test::ReadBytes(state_.IniPath), "[Files]\nEmailInfFile=/home/u/info.txt\n");
  EXPECT_EQ(MemoShown(), "one");
}

// The first start: the information box is answered, then the modal dialog
// gets the given treatment from inside its own loop.
class FirstStart : public Options {
 protected:
  // StartUp blocks in the modal dialog, so the treatment is arranged beforehand. When the first
  // box is shown, a timer is queued that fires once the dialog's loop runs; later boxes are passed
  // over by the size check. The treatment has to close the dialog, or StartUp does not return.
  void StartWith(std::function<void()> inDialog) {
    ui_.OnBox = [this, inDialog](const test::FakeUiPlatform::Box&) {
      if (ui_.Boxes.size() != 1) return;
      QTimer::singleShot(0, [this, inDialog] {
        // Taken before the treatment changes anything and checked by the test afterwards. It stays
        // false if the timer never ran.
        filledAsDefaults_ = dialog().isModal() && Text(dialog().SigsDBEdit).empty() && Text(dialog().ActEdit).empty() &&
                            !dialog().UseEmInfFile->isChecked() && dialog().Clipboard->isChecked() &&
                            dialog().SigID->isChecked();
        inDialog();
      });
    };
    StartUp(app_);
  }
  bool filledAsDefaults_ = false;
};

// The first box is the information, the second the warning. Here OK closes the dialog in spite of
// the missing file, and as no list was loaded the memo is empty, without even "No sigs", and
// SBRandom is off.
TEST_F(FirstStart, OkWithoutAFileWarnsClosesAndWritesNothing) {
  StartWith([this] { dialog().OKBtn->click(); });
  EXPECT_TRUE(filledAsDefaults_);
  ASSERT_EQ(ui_.Boxes.size(), 2u);
  EXPECT_EQ(ui_.Boxes[1].Text, "Tessivo - no SigsDBFile selected, this MUST be selected");
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state_.IniPath));
  EXPECT_EQ(MemoShown(), "");
  EXPECT_FALSE(main().SBRandom->isEnabled());
}

// The click on SigID changes the flag in memory only. Loading into fresh settings shows that
// nothing reached the disk: SettingsFound stays false.
TEST_F(FirstStart, CancelSavesNothing) {
  StartWith([this] {
    dialog().SigID->click();
    dialog().CancelBtn->click();
  });
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state_.IniPath));
  Settings next;
  LoadSettings(next, state_.IniPath);
  EXPECT_FALSE(next.SettingsFound);
}

TEST_F(FirstStart, ATypedNewNameIsCreatedSavedAndShownEmpty) {
  const std::string typed = dir_.file("mine.sdb");
  StartWith([&] {
    BrowseSDB(typed);
    dialog().OKBtn->click();
  });
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_EQ(test::ReadBytes(typed), "");
  EXPECT_EQ(test::ReadBytes(state_.IniPath),
            "[Files]\nSigsDBFile=" + typed + "\nActiveFile=\n\n[Options]\nUseEmInf=-\nUseActive=-\nSigIDChar=Y\n");
  EXPECT_EQ(MemoShown(), "No sigs");
  EXPECT_TRUE(main().SBRandom->isEnabled());
  EXPECT_EQ(state_.Sigs.SigCount, 0);
}

TEST_F(FirstStart, AnExistingFileIsLoadedOnce) {
  test::WriteBytes(dir_.file("three.sdb"), "a\0b\0c\0"s);
  StartWith([this] {
    BrowseSDB(dir_.file("three.sdb"));
    dialog().OKBtn->click();
  });
  EXPECT_EQ(MemoShown(), "a");
  // The file has three sigs, so a second load that added to the list would give 6.
  EXPECT_EQ(state_.Sigs.SigCount, 3);
}

}  // namespace
}  // namespace tessivo
