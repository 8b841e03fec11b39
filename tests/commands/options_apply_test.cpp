// OK in the Options dialog without its window: which settings it takes, when
// it creates the SigsDB file and reloads the list; and the e-mail info file as
// its editor loads and saves it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/options_apply.h"
#include "core/sig_sync.h"
#include "platform/io_error.h"
#include "platform/stop_flag.h"
#include "settings/email_info_text.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::WriteBytes;

// OK's two steps, as the dialog runs them.
bool SaveOptionsAndLoad(SharedState& state, bool sigsDBChanged) {
  // The settings are saved and the file made ready first; if that throws, the load is never tried
  // and the list in memory stays. A file that was just created forces a reload even when the
  // caller passes false.
  const bool created = SaveOptionsAndMakeReady(state);
  return LoadChosenSigsDB(state, created || sigsDBChanged);
}

// Each control passed in the refused call differs from its default: true, true, false against "-",
// "-", "Y". A partly applied refusal would therefore show in the joined string.
TEST(TakeOptionControls, AnEmptySigsDBPathChangesNothingElse) {
  Settings s;
  s.ActiveFile = "old.sig";
  EXPECT_FALSE(TakeOptionControls(s, {"", "new.sig", true, true, false}));
  EXPECT_EQ(s.ActiveFile, "old.sig");
  EXPECT_EQ(s.UseEmInf.str() + s.UseActive.str() + s.SigIDChar.str(), "--Y");

  // The same object is used again, so this also shows that a refused call does not block a later
  // one. The last false turns SigIDChar from Y to N.
  EXPECT_TRUE(TakeOptionControls(s, {"q.sdb", "new.sig", true, false, false}));
  EXPECT_EQ(s.SigsDBFile, "q.sdb");
  EXPECT_EQ(s.ActiveFile, "new.sig");
  EXPECT_EQ(s.UseEmInf.str() + s.UseActive.str() + s.SigIDChar.str(), "+-N");
}

// The list before OK: the sig "old", loaded from old.sdb and shown.
class SaveOptions : public ::testing::Test {
 protected:
  // The memo is set by hand instead of through SigDisplay. Settings.SigsDBFile is left to each
  // test, since it names the file OK is about to bind, while Sigs.SDBFile names the one already
  // loaded.
  SaveOptions() {
    state_.IniPath = dir_.file("Tessivo.ini");
    WriteBytes(dir_.file("old.sdb"), "old\0"s);
    state_.Sigs.SDBFile = dir_.file("old.sdb");
    LoadSharedSigs(state_);
    state_.View.MemoText = "old";
  }
  std::string Shown() const { return state_.View.MemoText; }

  // Declared before state_, so it is destroyed after it and the folder outlives the state that
  // refers to files in it.
  test::TempDir dir_;
  SharedState state_;
};

// The file OK binds: another one (holding sigs, empty or missing), or the one
// the list came from, as it was or changed by another writer since.
enum class Before { HoldsSigs, Empty, Missing, Loaded, LoadedThenChanged };

// File and Changed set the scene; Reloads, Shown and BytesAfter are what must hold after OK.
// Reloads is compared with the result of SaveOptionsAndLoad.
struct ReloadRow {
  const char* Name;
  Before File;
  bool Changed;  // another file was browsed to since the filling
  bool Reloads;
  const char* Shown;
  std::string BytesAfter;
};
void PrintTo(const ReloadRow& row, std::ostream* os) { *os << row.Name; }

class ReloadRule : public SaveOptions, public ::testing::WithParamInterface<ReloadRow> {};

TEST_P(ReloadRule, CreatesAMissingOrEmptyFileAndReloadsWhenItWasCreatedOrChanged) {
  const ReloadRow& row = GetParam();
  // Both loaded cases must use the path the fixture loaded from, otherwise the row would test a
  // switch to another file. Missing has no write below, so its path does not exist when OK runs.
  const bool loaded = row.File == Before::Loaded || row.File == Before::LoadedThenChanged;
  const std::string path = dir_.file(loaded ? "old.sdb" : "chosen.sdb");
  if (row.File == Before::HoldsSigs) WriteBytes(path, "first\0second\0"s);
  // "old" moves to second place on purpose: a reload that simply showed the first sig would put
  // "new" in the memo, so seeing "old" proves that the shown sig was looked up again.
  if (row.File == Before::LoadedThenChanged) WriteBytes(path, "new\0old\0"s);
  if (row.File == Before::Empty) WriteBytes(path, "");
  state_.Settings.SigsDBFile = path;

  EXPECT_EQ(SaveOptionsAndLoad(state_, row.Changed), row.Reloads);
  // The path is bound in every row, including the one that keeps the list.
  EXPECT_EQ(state_.Sigs.SDBFile, path);
  EXPECT_EQ(Shown(), row.Shown);
  EXPECT_EQ(ReadBytes(path), row.BytesAfter);
  EXPECT_TRUE(test::Exists(state_.IniPath));
}

// In three rows Changed is false and the file already holds sigs, yet two of them reload: one
// because its bytes changed since loading, one because the list came from another path. The flag
// can force a reload but its absence does not prevent one.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReloadRule,
    ::testing::Values(ReloadRow{"UnchangedFileKeepsTheList", Before::Loaded, false, false, "old", "old\0"s},
                      ReloadRow{"FileChangedByAnotherWriterReloadsKeepingTheShownSig", Before::LoadedThenChanged, false,
                                true, "old", "new\0old\0"s},
                      ReloadRow{"AnotherFileWithSigsBoundWithoutTypingReloads", Before::HoldsSigs, false, true, "first",
                                "first\0second\0"s},
                      ReloadRow{"AnotherFileWithSigsReloads", Before::HoldsSigs, true, true, "first",
                                "first\0second\0"s},
                      ReloadRow{"MissingFileIsCreatedAndReloadsEmpty", Before::Missing, false, true, "No sigs", ""},
                      ReloadRow{"EmptyFileIsRecreatedAndReloads", Before::Empty, false, true, "No sigs", ""}),
    [](const auto& p) { return std::string(p.param.Name); });

// A folder under the chosen name exists but cannot be read as a collection. It must not be taken
// for an empty file and recreated, and the memo keeps the old sig although the new path is already
// bound.
TEST_F(SaveOptions, AFileThatCannotBeReadIsLeftAloneAndReported) {
  const std::string folder = dir_.file("a-folder.sdb");
  std::filesystem::create_directory(folder);
  state_.Settings.SigsDBFile = folder;
  EXPECT_THROW(SaveOptionsAndLoad(state_, true), IOError);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(test::Exists(state_.IniPath)) << "the settings were saved before";
  EXPECT_EQ(state_.Sigs.SDBFile, folder);
  EXPECT_EQ(Shown(), "old");
}

// The parent folder is missing, so creation fails. By then the INI file is written and the path
// bound, while the records in memory are still those of old.sdb.
TEST_F(SaveOptions, AFileThatCannotBeCreatedIsAnIOErrorAfterTheSettingsAreSaved) {
  state_.Settings.SigsDBFile = dir_.file("no-such-folder/q.sdb");
  EXPECT_THROW(SaveOptionsAndLoad(state_, true), IOError);
  EXPECT_TRUE(test::Exists(state_.IniPath));
  EXPECT_EQ(state_.Sigs.SDBFile, state_.Settings.SigsDBFile);
  EXPECT_EQ(state_.Sigs.FirstSig->Text, "old") << "the list is not reloaded";
}

// A new collection whose lock another writer keeps, waited for until the wait
// ends or the user stops it: the settings are saved already, and the message
// says so instead of telling that nothing changed.
TEST_F(SaveOptions, ANewFileWhoseLockStaysBusyIsToldAsSettingsSavedFileNotReady) {
  // Each round has its own file name, so nothing the first leaves on disk can affect the second.
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "the wait stopped" : "the wait ran out");
    const std::string fresh = dir_.file(stopped ? "stopped.sdb" : "fresh.sdb");
    state_.Settings.SigsDBFile = fresh;
    StopFlag stop;
    // Raised before the wait begins, so no second thread is needed. Only the stopped round hands
    // the flag over; the other has to run out its 50 ms.
    stop.Stop();
    // A stop not looked at would hang here for the hour.
    state_.LockWait = stopped ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(50);
    state_.LockStop = stopped ? &stop : nullptr;
    // Held until the end of the round, so the lock cannot come free while the call below waits.
    const SigsDBLock held(fresh);
    try {
      SaveOptionsAndMakeReady(state_);
      // Without this, a call that returned normally would let the test pass.
      FAIL() << "the lock is held";
    } catch (const AppError& e) {
      EXPECT_STREQ(e.what(), ("The settings were saved, but the sigs database " + fresh +
                              " is not ready: another program kept it locked. Press OK in File, Options again to "
                              "make it ready.")
                                 .c_str());
    }
    // Checks the message against the disk: the INI file must already name the new collection.
    EXPECT_NE(ReadBytes(state_.IniPath).find("SigsDBFile=" + fresh), std::string::npos);
  }
}

TEST_F(SaveOptions, RefusedSettingsStopBeforeTheFileIsBoundOrCreated) {
  // A plain file stands where the INI path needs a folder, so the INI file cannot be created.
  WriteBytes(dir_.file("blocker"), "x");
  state_.IniPath = dir_.file("blocker/Tessivo.ini");
  state_.Settings.SigsDBFile = dir_.file("new.sdb");
  try {
    SaveOptionsAndLoad(state_, true);
    FAIL() << "the INI file cannot be written";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Unable to write to Tessivo.ini");
  }
  // Saving the settings comes before binding and creating. When it fails, the list still belongs
  // to old.sdb and no new file appears.
  EXPECT_EQ(state_.Sigs.SDBFile, dir_.file("old.sdb"));
  EXPECT_FALSE(test::Exists(dir_.file("new.sdb")));
}

TEST_F(SaveOptions, TheIniFileGetsFiveKeysAndKeepsAHandAddedInfoKey) {
  WriteBytes(state_.IniPath, "[Files]\nEmailInfFile=/home/u/info.txt\n");
  state_.Settings.SigsDBFile = dir_.file("old.sdb");
  state_.Settings.UseActive = Flag("+");
  SaveOptionsAndLoad(state_, false);
  // The whole file is compared, which fixes the key order too: new keys go after the existing one
  // in [Files], [Options] follows a blank line, and an empty ActiveFile is still written.
  EXPECT_EQ(ReadBytes(state_.IniPath), "[Files]\nEmailInfFile=/home/u/info.txt\nSigsDBFile=" + dir_.file("old.sdb") +
                                           "\nActiveFile=\n\n[Options]\nUseEmInf=-\nUseActive=+\nSigIDChar=Y\n");
}

// The e-mail info file through a load and a save of the editor.
struct InfoRow {
  const char* Name;
  std::string File;
  std::string Memo;   // the text as the memo holds it
  std::string Saved;  // the file after saving that text unchanged
  TextEncoding Encoding;
};
void PrintTo(const InfoRow& row, std::ostream* os) { *os << row.Name; }

class InfoFileRoundTrip : public ::testing::TestWithParam<InfoRow> {};

TEST_P(InfoFileRoundTrip, LoadsWithCrLfBreaksAndSavesInTheFilesEncoding) {
  const InfoRow& row = GetParam();
  test::TempDir dir;
  const std::string path = dir.file("info.txt");
  WriteBytes(path, row.File);
  const InfoText loaded = LoadInfoFile(path);
  EXPECT_EQ(loaded.Text, row.Memo);
  EXPECT_EQ(loaded.Encoding, row.Encoding);
  // The return value is the encoding really written, which can differ from the one asked for when
  // the text does not fit it.
  EXPECT_EQ(SaveInfoFile(path, loaded.Text, loaded.Encoding), row.Encoding);
  EXPECT_EQ(ReadBytes(path), row.Saved);
}

// The parentheses matter: braces would choose the constructor that takes a list of characters.
const std::string kLine200(200, 'x');

// Only the row with lone breaks saves bytes other than those it loaded. In the NUL and Ctrl-Z row
// the literal is split before "c" because a hex escape would otherwise take that letter as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, InfoFileRoundTrip,
    ::testing::Values(InfoRow{"CrLfWithFinalLineEnd", "Jo Bloggs\r\nSomewhere\r\n", "Jo Bloggs\r\nSomewhere\r\n",
                              "Jo Bloggs\r\nSomewhere\r\n", TextEncoding::Utf8},
                      InfoRow{"CrLfWithoutFinalLineEnd", "Jo\r\n\r\nBloggs", "Jo\r\n\r\nBloggs", "Jo\r\n\r\nBloggs",
                              TextEncoding::Utf8},
                      InfoRow{"LoneLfAndLoneCrBecomeCrLf", "a\nb\rc\n\n", "a\r\nb\r\nc\r\n\r\n", "a\r\nb\r\nc\r\n\r\n",
                              TextEncoding::Utf8},
                      InfoRow{"LineOf200CharactersKeptWhole", kLine200 + "\r\n", kLine200 + "\r\n", kLine200 + "\r\n",
                              TextEncoding::Utf8},
                      InfoRow{"Windows1252StaysWindows1252", "Caf\xe9 \x80 5\xa0km\r\n\x93quoted\x94",
                              "Caf\u00e9 \u20ac 5\u00a0km\r\n\u201cquoted\u201d",
                              "Caf\xe9 \x80 5\xa0km\r\n\x93quoted\x94", TextEncoding::Windows1252},
                      InfoRow{"Utf8StaysUtf8", "Caf\u00e9 \u2713\r\n", "Caf\u00e9 \u2713\r\n", "Caf\u00e9 \u2713\r\n",
                              TextEncoding::Utf8},
                      InfoRow{"NulAndCtrlZAreKept",
                              "a\0b\x1a"s
                              "c"s,
                              "a\0b\x1a"s
                              "c"s,
                              "a\0b\x1a"s
                              "c"s,
                              TextEncoding::Utf8},
                      InfoRow{"EmptyFile", "", "", "", TextEncoding::Utf8}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(InfoFile, EveryWindows1252ByteComesBackUnchanged) {
  std::string all;
  // Starting at 0x20 leaves out CR and LF, which would be rewritten as CR LF pairs. The 224 bytes
  // kept include 0x81, which Windows-1252 assigns no character; it must survive too.
  for (int b = 0x20; b < 0x100; ++b) all.push_back(static_cast<char>(b));
  const InfoText loaded = DecodeInfoFile(all);
  ASSERT_EQ(loaded.Encoding, TextEncoding::Windows1252);
  const InfoBytes saved = EncodeInfoText(loaded.Text, loaded.Encoding);
  EXPECT_EQ(saved.Encoding, TextEncoding::Windows1252);
  EXPECT_EQ(saved.Bytes, all);
}

TEST(InfoFile, ATextWindows1252CannotHoldIsSavedAsUtf8) {
  // The accented letter exists in Windows-1252 but the check mark does not. One such character
  // moves the whole text to UTF-8, so nothing is replaced or lost.
  const InfoBytes saved = EncodeInfoText("Caf\u00e9 \u2713", TextEncoding::Windows1252);
  EXPECT_EQ(saved.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(saved.Bytes, "Caf\u00e9 \u2713");
}

TEST(InfoFile, FailuresNameThePath) {
  test::TempDir dir;
  const std::string missing = dir.file("NONE");
  const std::string unwritable = dir.file("gone/info.txt");
  // Turns the outcome into a string, so an action that wrongly succeeds shows up as "no error" in
  // the comparison. Exceptions not derived from AppError pass through and fail the test.
  const auto message = [](auto&& action) {
    try {
      action();
    } catch (const AppError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { LoadInfoFile(missing); }), "Cannot open file " + missing);
  // With an empty path the message keeps its trailing space, as nothing follows the fixed words.
  EXPECT_EQ(message([&] { LoadInfoFile(""); }), "Cannot open file ");
  EXPECT_EQ(message([&] { LoadInfoFile(dir.path()); }), "Cannot open file " + dir.path()) << "a folder";
  EXPECT_EQ(message([&] { SaveInfoFile(unwritable, "x", TextEncoding::Utf8); }), "Cannot create file " + unwritable);
  EXPECT_EQ(message([&] { SaveInfoFile("", "x", TextEncoding::Utf8); }), "Cannot create file ");
}

}  // namespace
}  // namespace tessivo
