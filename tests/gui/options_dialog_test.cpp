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
  TFileOptions& dialog() { return *app.forms.FileOptions; }
  std::string Flags() const {
    const Settings& s = state.settings;
    return s.UseEmInf.str() + s.UseActive.str() + s.SigIDChar.str();
  }
  // Browses to path in the SigsDB open dialog.
  void BrowseSDB(const std::string& path) {
    ui.fileAnswers.push_back(path);
    dialog().BrowseSDB->click();
  }
  static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
};

TEST_F(Options, ControlsSitInTheirPlacesWithTheirCaptionsAndStates) {
  struct Row {
    QWidget* control;
    QString caption;
    QRect geometry;
    bool enabled;
  };
  const auto caption = [](QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return qobject_cast<QLineEdit*>(w)->text();
  };
  TFileOptions& d = dialog();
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
    SCOPED_TRACE(row.control->objectName().toStdString());
    EXPECT_EQ(caption(row.control), row.caption);
    EXPECT_EQ(row.control->geometry(), row.geometry);
    EXPECT_EQ(row.control->isEnabled(), row.enabled);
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
  main().OptionsClick();
  EXPECT_EQ(d.geometry().center(), d.screen()->availableGeometry().center()) << "centred on the screen";
  EXPECT_EQ(d.focusWidget(), d.OKBtn) << "the focus starts on OK";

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

struct FillRow {
  const char* name;
  const char* useEmInf;
  const char* useActive;
  const char* sigId;
  bool emInfChecked;
  bool toFileChecked;
  bool sigIdChecked;
};
void PrintTo(const FillRow& row, std::ostream* os) { *os << row.name; }

class Filling : public Options, public ::testing::WithParamInterface<FillRow> {};

TEST_P(Filling, ShowsTheSettingsAndEnablesTheControlsTheyAllow) {
  const FillRow& row = GetParam();
  state.settings.SigsDBFile = "/data/q.sdb";
  state.settings.ActiveFile = "/home/u/.signature";
  state.settings.UseEmInf = Flag(row.useEmInf);
  state.settings.UseActive = Flag(row.useActive);
  state.settings.SigIDChar = Flag(row.sigId);
  const std::string flagsBefore = Flags();
  // Opened twice: the second filling starts from the states the first left.
  for (int opening = 0; opening < 2; ++opening) {
    main().SBOptions->click();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(Text(dialog().SigsDBEdit), "/data/q.sdb");
    EXPECT_EQ(Text(dialog().ActEdit), "/home/u/.signature");
    EXPECT_EQ(dialog().UseEmInfFile->isChecked(), row.emInfChecked);
    EXPECT_EQ(dialog().EditTextButton->isEnabled(), row.emInfChecked);
    EXPECT_EQ(dialog().ToFile->isChecked(), row.toFileChecked);
    EXPECT_EQ(dialog().Clipboard->isChecked(), !row.toFileChecked);
    EXPECT_EQ(dialog().ActEdit->isEnabled(), row.toFileChecked);
    EXPECT_EQ(dialog().BrowseActive->isEnabled(), row.toFileChecked);
    EXPECT_EQ(dialog().SigID->isChecked(), row.sigIdChecked);
    EXPECT_FALSE(dialog().SigsDBChanged);
    EXPECT_EQ(Flags(), flagsBefore) << "the handlers that ran wrote back what the flags held";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Filling,
                         ::testing::Values(FillRow{"AllOn", "+", "+", "Y", true, true, true},
                                           FillRow{"AllOff", "-", "-", "N", false, false, false},
                                           FillRow{"OddValuesCountAsOff", "x", "", "y", false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Options, EachClickChangesItsFlagAndTheControlsAtOnce) {
  state.settings.ActiveFile = "a.sig";
  main().OptionsClick();
  TFileOptions& d = dialog();
  struct Step {
    QAbstractButton* click;
    const char* flags;
    bool editText, activeBox;
  };
  const Step steps[] = {{d.UseEmInfFile, "+-Y", true, false},  {d.ToFile, "++Y", true, true},
                        {d.SigID, "++N", true, true},          {d.Clipboard, "+-N", true, false},
                        {d.UseEmInfFile, "--N", false, false}, {d.SigID, "--Y", false, false}};
  for (const Step& step : steps) {
    step.click->click();
    SCOPED_TRACE(step.click->objectName().toStdString());
    EXPECT_EQ(Flags(), step.flags);
    EXPECT_EQ(d.EditTextButton->isEnabled(), step.editText);
    EXPECT_EQ(d.ActEdit->isEnabled(), step.activeBox);
    EXPECT_EQ(d.BrowseActive->isEnabled(), step.activeBox);
    EXPECT_EQ(Text(d.ActEdit), "a.sig") << "the path text stays";
  }
}

TEST_F(Options, CancelKeepsTheClickedFlagsButNotThePaths) {
  LoadDatabase("one\0"s);
  const std::string db = state.settings.SigsDBFile;
  state.settings.ActiveFile = "a.sig";
  main().OptionsClick();
  dialog().UseEmInfFile->click();
  dialog().ToFile->click();
  BrowseSDB(dir.file("other.sdb"));
  dialog().ActEdit->setText("typed.sig");
  dialog().CancelBtn->click();

  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(Flags(), "++Y");
  EXPECT_EQ(state.settings.SigsDBFile, db);
  EXPECT_EQ(state.settings.ActiveFile, "a.sig");
  EXPECT_FALSE(test::Exists(state.iniPath));
  EXPECT_FALSE(test::Exists(dir.file("other.sdb")));
  EXPECT_EQ(Text(dialog().SigsDBEdit), dir.file("other.sdb")) << "the boxes keep their text until the next filling";
  main().OptionsClick();
  EXPECT_EQ(Text(dialog().SigsDBEdit), db);
  EXPECT_EQ(Text(dialog().ActEdit), "a.sig");
}

TEST_F(Options, EscPressesCancelAndEnterPressesOk) {
  LoadDatabase("one\0"s);
  main().OptionsClick();
  dialog().SigID->setFocus();
  QTest::keyClick(&dialog(), Qt::Key_Escape);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state.iniPath));

  main().OptionsClick();
  QTest::keyClick(dialog().SigID, Qt::Key_Return);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_TRUE(test::Exists(state.iniPath)) << "OK saved the settings";
}

enum class Before { Nothing, BrowseOther, BrowseNewName, BrowseSamePath, DeleteOutside };

struct OkRow {
  const char* name;
  tessivo::Before before;
  const char* shown;    // "two": the list was left alone
  const char* dbBytes;  // the chosen file afterwards; nullptr: the loaded file
};
void PrintTo(const OkRow& row, std::ostream* os) { *os << row.name; }

class OkReload : public Options, public ::testing::WithParamInterface<OkRow> {};

TEST_P(OkReload, ReloadsOnlyWhenTheFileWasCreatedOrAnotherChosen) {
  const OkRow& row = GetParam();
  LoadDatabase("one\0two\0"s);
  main().NextClick();
  test::WriteBytes(dir.file("other.sdb"), "other\0"s);
  main().OptionsClick();
  std::string chosen = state.settings.SigsDBFile;
  switch (row.before) {
    case Before::Nothing: break;
    case Before::BrowseOther: BrowseSDB(chosen = dir.file("other.sdb")); break;
    case Before::BrowseNewName: BrowseSDB(chosen = dir.file("typed.sdb")); break;
    case Before::BrowseSamePath: BrowseSDB(chosen); break;
    case Before::DeleteOutside: std::filesystem::remove(chosen); break;
  }
  dialog().OKBtn->click();

  EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(MemoShown(), row.shown);
  EXPECT_EQ(state.settings.SigsDBFile, chosen);
  EXPECT_EQ(state.sigs.SDBFile, chosen);
  if (row.dbBytes != nullptr) {
    EXPECT_EQ(test::ReadBytes(chosen), row.dbBytes);
  }
  EXPECT_EQ(main().SBRandom->isEnabled(), true);
}

INSTANTIATE_TEST_SUITE_P(Rows, OkReload,
                         ::testing::Values(OkRow{"UnchangedFileKeepsTheList", Before::Nothing, "two", nullptr},
                                           OkRow{"AnotherFileIsLoaded", Before::BrowseOther, "other", nullptr},
                                           OkRow{"ATypedNewNameIsCreatedEmpty", Before::BrowseNewName, "No sigs", ""},
                                           OkRow{"TheSamePathRaisesNoChange", Before::BrowseSamePath, "two", nullptr},
                                           OkRow{"AFileDeletedOutsideIsCreatedAgain", Before::DeleteOutside, "No sigs",
                                                 ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Options, SettingABoxToTheTextItHoldsRaisesNoChangeEvent) {
  QSignalSpy changes(dialog().SigsDBEdit, &QLineEdit::textChanged);
  BrowseSDB("/a.sdb");
  BrowseSDB("/a.sdb");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(dialog().SigsDBChanged);
}

TEST_F(Options, TheOpenDialogOffersTheLastChosenPath) {
  BrowseSDB("/data/q.sdb");
  ui.fileAnswers.push_back(std::nullopt);
  dialog().BrowseSDB->click();
  ASSERT_EQ(ui.fileRequests.size(), 2u);
  const FileDialogRequest& first = ui.fileRequests[0];
  EXPECT_EQ(first.mode, FileDialogMode::Open);
  ASSERT_EQ(first.filters.size(), 1u);
  EXPECT_EQ(first.filters[0].name, "Sigs database file");
  EXPECT_EQ(first.filters[0].pattern, "*.SDB");
  EXPECT_EQ(first.initialName, "dorvamix.sdb");
  EXPECT_EQ(first.initialPath, "");
  EXPECT_EQ(ui.fileRequests[1].initialPath, "/data/q.sdb");
  EXPECT_EQ(Text(dialog().SigsDBEdit), "/data/q.sdb") << "backing out changes nothing";

  main().OptionsClick();
  dialog().ToFile->click();
  ui.fileAnswers.push_back("/home/u/.signature");
  dialog().BrowseActive->click();
  const FileDialogRequest& save = ui.fileRequests.back();
  EXPECT_EQ(save.mode, FileDialogMode::Save);
  ASSERT_EQ(save.filters.size(), 3u);
  EXPECT_EQ(save.filters[0].name + save.filters[0].pattern, "Sig files (*.SIG)*.SIG");
  EXPECT_EQ(save.filters[1].name + save.filters[1].pattern, "Text files (*.TXT)*.TXT");
  EXPECT_EQ(save.filters[2].name + save.filters[2].pattern, "All files (*.*)*.*");
  EXPECT_EQ(save.initialName, "");
  EXPECT_EQ(Text(dialog().ActEdit), "/home/u/.signature");
}

TEST_F(Options, OkWithClipboardStillTakesTheDisabledPathBox) {
  LoadDatabase("one\0"s);
  state.settings.ActiveFile = "old.sig";
  main().OptionsClick();
  dialog().ToFile->click();
  dialog().ActEdit->setText("typed.sig");
  dialog().Clipboard->click();
  dialog().OKBtn->click();
  EXPECT_EQ(state.settings.ActiveFile, "typed.sig");
  EXPECT_EQ(Flags(), "--Y");
}

TEST_F(Options, APathThatIsNotUtf8ComesBackUnchanged) {
  LoadDatabase("one\0"s);
  state.settings.ActiveFile = "/home/u/caf\xe9.sig";
  main().OptionsClick();
  dialog().OKBtn->click();
  EXPECT_EQ(state.settings.ActiveFile, "/home/u/caf\xe9.sig");
}

TEST_F(Options, TheIniFileGetsFiveKeysAndKeepsAHandAddedInfoKey) {
  std::filesystem::create_directories(std::filesystem::path(state.iniPath).parent_path());
  test::WriteBytes(state.iniPath, "[Files]\nEmailInfFile=/home/u/info.txt\n");
  LoadDatabase("one\0"s);
  main().OptionsClick();
  dialog().UseEmInfFile->click();
  dialog().SigID->click();
  dialog().OKBtn->click();
  EXPECT_EQ(test::ReadBytes(state.iniPath),
            "[Files]\nEmailInfFile=/home/u/info.txt\nSigsDBFile=" + state.settings.SigsDBFile +
                "\nActiveFile=\n\n[Options]\nUseEmInf=+\nUseActive=-\nSigIDChar=N\n");
}

TEST_F(Options, RefusedSettingsCloseTheDialogAndKeepTheListBound) {
  LoadDatabase("one\0"s);
  const std::string loaded = state.settings.SigsDBFile;
  test::WriteBytes(dir.file("config"), "a file where the folder should be");
  main().OptionsClick();
  BrowseSDB(dir.file("new.sdb"));
  dialog().OKBtn->click();
  EXPECT_EQ(ui.errors, std::vector<std::string>{"Unable to write to Tessivo.ini"});
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(state.settings.SigsDBFile, dir.file("new.sdb")) << "the settings in memory hold the new values";
  EXPECT_EQ(state.sigs.SDBFile, loaded);
  EXPECT_FALSE(test::Exists(dir.file("new.sdb")));
  EXPECT_EQ(MemoShown(), "one");
}

TEST_F(Options, ASigsDBFileThatCannotBeReadIsLeftUntouched) {
  LoadDatabase("one\0"s);
  std::filesystem::create_directory(dir.file("folder.sdb"));
  main().OptionsClick();
  BrowseSDB(dir.file("folder.sdb"));
  dialog().OKBtn->click();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.sdb")));
  EXPECT_EQ(MemoShown(), "one");
}

TEST_F(Options, OkWithoutASigsDBFileWarnsAndKeepsTheDialogOpen) {
  main().OptionsClick();
  dialog().OKBtn->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Tessivo - no SigsDBFile selected, this MUST be selected");
  EXPECT_EQ(ui.boxes[0].kind, BoxKind::Warning);
  EXPECT_EQ(ui.boxes[0].buttons, BoxButtons::Ok);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state.iniPath));
}

TEST_F(Options, TheSettingsFileAsTheSigsDBFileWarnsAndKeepsTheDialogOpen) {
  std::filesystem::create_directories(std::filesystem::path(state.iniPath).parent_path());
  test::WriteBytes(state.iniPath, "[Files]\nEmailInfFile=/home/u/info.txt\n");
  LoadDatabase("one\0"s);
  const std::string loaded = state.settings.SigsDBFile;
  main().OptionsClick();
  BrowseSDB(state.iniPath);
  dialog().OKBtn->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find(state.iniPath + " is the settings file"), std::string::npos) << ui.boxes[0].text;
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(state.settings.SigsDBFile, loaded);
  EXPECT_EQ(test::ReadBytes(state.iniPath), "[Files]\nEmailInfFile=/home/u/info.txt\n");
  EXPECT_EQ(MemoShown(), "one");
}

// The first start: the information box is answered, then the modal dialog
// gets the given treatment from inside its own loop.
class FirstStart : public Options {
 protected:
  void StartWith(std::function<void()> inDialog) {
    ui.onBox = [this, inDialog](const test::FakeUiPlatform::Box&) {
      if (ui.boxes.size() != 1) return;
      QTimer::singleShot(0, [this, inDialog] {
        filledAsDefaults = dialog().isModal() && Text(dialog().SigsDBEdit).empty() && Text(dialog().ActEdit).empty() &&
                           !dialog().UseEmInfFile->isChecked() && dialog().Clipboard->isChecked() &&
                           dialog().SigID->isChecked();
        inDialog();
      });
    };
    StartUp(app);
  }
  bool filledAsDefaults = false;
};

TEST_F(FirstStart, OkWithoutAFileWarnsClosesAndWritesNothing) {
  StartWith([this] { dialog().OKBtn->click(); });
  EXPECT_TRUE(filledAsDefaults);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text, "Tessivo - no SigsDBFile selected, this MUST be selected");
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state.iniPath));
  EXPECT_EQ(MemoShown(), "");
  EXPECT_FALSE(main().SBRandom->isEnabled());
}

TEST_F(FirstStart, CancelSavesNothing) {
  StartWith([this] {
    dialog().SigID->click();
    dialog().CancelBtn->click();
  });
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(test::Exists(state.iniPath));
  Settings next;
  LoadSettings(next, state.iniPath);
  EXPECT_FALSE(next.SettingsFound);
}

TEST_F(FirstStart, ATypedNewNameIsCreatedSavedAndShownEmpty) {
  const std::string typed = dir.file("mine.sdb");
  StartWith([&] {
    BrowseSDB(typed);
    dialog().OKBtn->click();
  });
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_EQ(test::ReadBytes(typed), "");
  EXPECT_EQ(test::ReadBytes(state.iniPath),
            "[Files]\nSigsDBFile=" + typed + "\nActiveFile=\n\n[Options]\nUseEmInf=-\nUseActive=-\nSigIDChar=Y\n");
  EXPECT_EQ(MemoShown(), "No sigs");
  EXPECT_TRUE(main().SBRandom->isEnabled());
  EXPECT_EQ(state.sigs.SigCount, 0);
}

TEST_F(FirstStart, AnExistingFileIsLoadedOnce) {
  test::WriteBytes(dir.file("three.sdb"), "a\0b\0c\0"s);
  StartWith([this] {
    BrowseSDB(dir.file("three.sdb"));
    dialog().OKBtn->click();
  });
  EXPECT_EQ(MemoShown(), "a");
  EXPECT_EQ(state.sigs.SigCount, 3);
}

}  // namespace
}  // namespace tessivo
