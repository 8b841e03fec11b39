// The INI file: what LoadSettings finds, and what SaveSettings keeps.

#include <gtest/gtest.h>

#include <string>

#include "platform/io_error.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A row pairs the bytes of an INI file with what each field must hold after the load. An empty
// string and a nullptr mean different things here: an Ini of "" would be an empty file, while
// nullptr writes none.
struct LoadRow {
  const char* Name;
  const char* Ini;  // nullptr: no file at all
  bool Found;
  const char* Db;
  const char* Active;
  const char* EmailInf;  // nullptr: email-info.txt beside the INI file
  const char* UseEmInf;
  const char* UseActive;
  const char* SigId;
};

class LoadSettingsTable : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadSettingsTable, FindsTheSettingsTheFileHolds) {
  const LoadRow& row = GetParam();
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  if (row.Ini != nullptr) WriteBytes(ini, row.Ini);
  Settings s;
  // The load starts from a default Settings, so a row whose file gives no usable SigsDBFile also
  // shows which values are left: empty paths, "-" for both switches and "Y" for SigIDChar.
  LoadSettings(s, ini);
  EXPECT_EQ(s.SettingsFound, row.Found);
  EXPECT_EQ(s.SigsDBFile, row.Db);
  EXPECT_EQ(s.ActiveFile, row.Active);
  EXPECT_EQ(s.EmailInfFile, row.EmailInf != nullptr ? row.EmailInf : dir.file("email-info.txt"));
  EXPECT_EQ(s.UseEmInf.str(), row.UseEmInf);
  EXPECT_EQ(s.UseActive.str(), row.UseActive);
  EXPECT_EQ(s.SigIDChar.str(), row.SigId);
  if (row.Ini == nullptr) {
    EXPECT_FALSE(test::Exists(ini)) << "reading never creates the file";
  }
}

// SigsDBFile decides whether the rest counts. Row emptyDb holds ActiveFile=a.sig and UseActive=+,
// yet expects "" and "-", because its database path is empty. Only NONE in capitals means no path;
// "none" is taken as a file name. Once settings are found, a missing ActiveFile key reads as
// "NONE", not as "". A flag keeps the first character of its value: "+plus" gives "+", "yes" gives
// "y", and an empty value gives "" instead of the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsTable,
    ::testing::Values(
        LoadRow{"noFile", nullptr, false, "", "", nullptr, "-", "-", "Y"},
        LoadRow{"emptyDb", "[Files]\nSigsDBFile=\nActiveFile=a.sig\n[Options]\nUseActive=+\n", false, "", "", nullptr,
                "-", "-", "Y"},
        LoadRow{"noneDb", "[Files]\nSigsDBFile=NONE\nActiveFile=a.sig\n", false, "", "", nullptr, "-", "-", "Y"},
        LoadRow{"smallNone", "[Files]\nSigsDBFile=none\n", true, "none", "NONE", nullptr, "-", "-", "Y"},
        LoadRow{"full",
                "[Files]\r\nSigsDBFile=/s/q.sdb\r\nActiveFile=/s/a.sig\r\nEmailInfFile=/s/info.txt\r\n"
                "[Options]\r\nUseEmInf=+\r\nUseActive=+\r\nSigIDChar=N\r\n",
                true, "/s/q.sdb", "/s/a.sig", "/s/info.txt", "+", "+", "N"},
        LoadRow{"flagsTakeFirstCharacter",
                "[Files]\nSigsDBFile=d\n[Options]\nUseEmInf=+plus\nSigIDChar=yes\nUseActive=\n", true, "d", "NONE",
                nullptr, "+", "", "y"},
        LoadRow{"namesIgnoreCase", "[fILES]\nsigsdbfile=x.sdb\n[OPTIONS]\nsigidchar=N\n", true, "x.sdb", "NONE",
                nullptr, "-", "-", "N"},
        LoadRow{"spacesAroundEquals", "[Files]\n  SigsDBFile = /p q/r.sdb  \n", true, "/p q/r.sdb", "NONE", nullptr,
                "-", "-", "Y"},
        LoadRow{"keyInOtherSection", "[Other]\nSigsDBFile=x\n", false, "", "", nullptr, "-", "-", "Y"},
        LoadRow{"noSections", "SigsDBFile=x\n\x01\x02 junk\n", false, "", "", nullptr, "-", "-", "Y"},
        LoadRow{"infoKeyNone", "[Files]\nSigsDBFile=d\nEmailInfFile=NONE\n", true, "d", "NONE", nullptr, "-", "-", "Y"},
        LoadRow{"infoKeyEmpty", "[Files]\nSigsDBFile=d\nEmailInfFile=\n", true, "d", "NONE", nullptr, "-", "-", "Y"},
        LoadRow{"firstSectionWins", "[Files]\nSigsDBFile=a\n[Files]\nSigsDBFile=b\n", true, "a", "NONE", nullptr, "-",
                "-", "Y"}),
    [](const auto& row) { return std::string(row.param.Name); });

// A path cut short names another file: a value over 1023 bytes is refused,
// naming the file and the key, and never written.
TEST(IniFile, ValuesOver1023BytesAreRefusedNamingTheFileAndTheKey) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  // The second value is exactly 1023 bytes, the longest that may be read. The check after it reads
  // that key although the file also holds the 1500-byte one, so the refusal belongs to reading a
  // key and not to opening the file.
  WriteBytes(ini, "[Files]\nsigsdbfile=" + std::string(1500, 'p') + "\nActiveFile=" + std::string(1023, 'a') + "\n");
  EXPECT_EQ(IniFile(ini).ReadString("Files", "ActiveFile", ""), std::string(1023, 'a'));
  Settings s;
  try {
    LoadSettings(s, ini);
    ADD_FAILURE() << "the long value is refused";
  } catch (const IOError& e) {
    EXPECT_EQ(e.path(), ini);
    EXPECT_STREQ(e.what(), "the value of sigsdbfile is 1500 bytes long, over the 1023 a setting may hold");
  }
  // One byte over the limit is enough to refuse a save. The target is a file that does not exist
  // yet, so the last check also shows that the refusal comes before anything is created.
  s.SigsDBFile = std::string(1024, 'p');
  EXPECT_THROW(SaveSettings(s, dir.file("new.ini")), AppError);
  EXPECT_FALSE(test::Exists(dir.file("new.ini")));
}

// An editor that marks its UTF-8 files leaves the settings after the mark:
// they are read, and a save keeps the mark and every key's spelling.
TEST(IniFile, ByteOrderMarkAndKeySpellingStayAsWritten) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  WriteBytes(ini, "\xEF\xBB\xBF[Files]\nSIGSDBFILE = old.sdb \n[Options]\nuseeminf=+word\n");
  Settings s;
  LoadSettings(s, ini);
  EXPECT_TRUE(s.SettingsFound);
  EXPECT_EQ(s.SigsDBFile, "old.sdb");
  s.SigsDBFile = "new.sdb";
  s.UseEmInf = Flag("-");
  SaveSettings(s, ini);
  // Only the value between the blanks is exchanged: "SIGSDBFILE = old.sdb " keeps its spelling,
  // both blanks around the equals sign and the one at the end. The old "+word" goes as a whole and
  // leaves "-". Keys the file lacked are added at the end of their own section, ActiveFile with
  // the "NONE" that the load gave it.
  EXPECT_EQ(ReadBytes(ini),
            "\xEF\xBB\xBF[Files]\nSIGSDBFILE = new.sdb \nActiveFile=NONE\n[Options]\nuseeminf=-\n"
            "UseActive=-\nSigIDChar=Y\n");
}

TEST(IniFile, MalformedFilesReadWithoutCrashing) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  // The long line stops 100 bytes short of the bound, which leaves room for the lines added next.
  // The file must stay within the bound, or it would be refused for its size and its contents
  // never looked at.
  std::string junk(kMaxIniFileBytes - 100, 'x');
  junk += "\n[Files\nSigsDBFile=ok\n\0\xff[]=\n";
  WriteBytes(ini, junk);
  IniFile file(ini);
  EXPECT_FALSE(file.ReadFailure());
  // A header without its closing bracket still opens the section; otherwise the default "NONE"
  // would come back.
  EXPECT_EQ(file.ReadString("Files", "SigsDBFile", "NONE"), "ok");
  EXPECT_EQ(file.ReadString("Nope", "K", "dflt"), "dflt");
}

// A settings file of megabytes is not one: reading it is refused, and so is
// writing over it.
TEST(IniFile, FileOverTheBoundIsAReadFailureAndIsNotWrittenOver) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  // The filler alone is as long as the bound, so the 21 bytes before it push the file over.
  const std::string big = "[Files]\nSigsDBFile=x\n" + std::string(kMaxIniFileBytes, ';');
  WriteBytes(ini, big);
  // Constructing an IniFile does not throw for a file it refuses; the error is kept in
  // ReadFailure. LoadSettings and SaveSettings turn it into exceptions, so code that uses IniFile
  // directly has to ask for it.
  const IniFile file(ini);
  ASSERT_TRUE(file.ReadFailure());
  EXPECT_EQ(file.ReadFailure()->code(), iocode::FileTooLarge);
  Settings s;
  EXPECT_THROW(LoadSettings(s, ini), IOError);
  EXPECT_THROW(SaveSettings(s, ini), AppError);
  EXPECT_EQ(ReadBytes(ini), big);
}

// The reader would cut such a value at the break.
TEST(SaveSettings, AValueHoldingALineBreakIsRefused) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  WriteBytes(ini, "[Files]\nSigsDBFile=old.sdb\n");
  // Each character is tried alone, because either one ends a line for the reader. The file is
  // compared after each try, so a refused save must leave the old settings byte for byte.
  for (const char* path : {"new\n.sdb", "new\r.sdb"}) {
    Settings s;
    s.SigsDBFile = path;
    try {
      SaveSettings(s, ini);
      ADD_FAILURE() << "a line break must be refused";
    } catch (const AppError& e) {
      EXPECT_STREQ(e.what(), "Unable to write to Tessivo.ini");
    }
    EXPECT_EQ(ReadBytes(ini), "[Files]\nSigsDBFile=old.sdb\n");
  }
}

TEST(SaveSettings, FirstStartThenNextStart) {
  TempDir dir;
  // Neither cfg nor cfg/tessivo exists yet, so the first save has to create both folders.
  const std::string ini = dir.file("cfg/tessivo/Tessivo.ini");
  Settings s;
  s.SigsDBFile = "/data/q.sdb";
  // An empty ActiveFile is written as a key without a value. Left out, the key would read back as
  // "NONE" at the next start, and the two states could no longer be told apart.
  s.ActiveFile = "";
  SaveSettings(s, ini);
  EXPECT_EQ(ReadBytes(ini),
            "[Files]\nSigsDBFile=/data/q.sdb\nActiveFile=\n\n[Options]\nUseEmInf=-\nUseActive=-\nSigIDChar=Y\n");

  Settings next;
  LoadSettings(next, ini);
  EXPECT_TRUE(next.SettingsFound);
  EXPECT_EQ(next.ActiveFile, "") << "the key is there, empty";
  EXPECT_EQ(next.EmailInfFile, dir.file("cfg/tessivo/email-info.txt")) << "beside the INI file";
}

TEST(SaveSettings, KeepsEveryOtherLineAndTheHandAddedInfoKey) {
  TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  WriteBytes(ini,
             "; my settings\r\n[Files]\r\nEmailInfFile=/home/u/info.txt\r\nsigsdbfile=old.sdb\r\n\r\n"
             "[Window]\r\nLeft=10\r\n");
  Settings s;
  s.SigsDBFile = "new.sdb";
  s.ActiveFile = "a.sig";
  s.UseEmInf = Flag("+");
  s.SigIDChar = Flag("N");
  SaveSettings(s, ini);
  // New lines take the CR LF of the file. ActiveFile goes below the last key of [Files], above the
  // empty line that closes the section, and the missing [Options] section is added at the end
  // after an empty line of its own. EmailInfFile stays although s never set it: a save does not
  // write that key.
  EXPECT_EQ(
      ReadBytes(ini),
      "; my settings\r\n[Files]\r\nEmailInfFile=/home/u/info.txt\r\nsigsdbfile=new.sdb\r\nActiveFile=a.sig\r\n\r\n"
      "[Window]\r\nLeft=10\r\n\r\n[Options]\r\nUseEmInf=+\r\nUseActive=-\r\nSigIDChar=N\r\n");
  Settings back;
  LoadSettings(back, ini);
  EXPECT_EQ(back.EmailInfFile, "/home/u/info.txt");
  EXPECT_EQ(back.UseEmInf.str(), "+");
}

TEST(SaveSettings, RefusedWriteRaisesUnableToWrite) {
  TempDir dir;
  // A plain file stands where a folder is needed, so the save fails whatever rights the user
  // running the test has.
  const std::string blocker = dir.file("notafolder");
  WriteBytes(blocker, "x");
  Settings s;
  s.SigsDBFile = "d.sdb";
  try {
    SaveSettings(s, blocker + "/Tessivo.ini");
    FAIL() << "a folder that cannot exist must refuse";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "Unable to write to Tessivo.ini");
  }
}

// Is compares the first character and respects case, so "+more" is on and "y" is not 'Y'. An empty
// flag stays empty and is not turned into "-".
TEST(Flag, OnlyTheExactCharacterCountsAsOn) {
  EXPECT_TRUE(Flag("+").Is('+'));
  EXPECT_TRUE(Flag("+more").Is('+'));
  EXPECT_FALSE(Flag("").Is('+'));
  EXPECT_FALSE(Flag("-").Is('+'));
  EXPECT_TRUE(Flag("Y").Is('Y'));
  EXPECT_FALSE(Flag("y").Is('Y'));
  EXPECT_EQ(Flag("").str(), "");
}

}  // namespace
}  // namespace tessivo
