// The e-mail info file and the active sig file must not be one file, however
// the two paths spell it; and the guards of the two choice commands.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "output/choice_route.h"
#include "output/same_file.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Each test gets its own folder holding two existing files whose names differ only in the case of
// one letter.
class SameFile : public ::testing::Test {
 protected:
  SameFile() {
    fs::create_directory(dir_.file("real"));
    test::WriteBytes(file_, "info");
    test::WriteBytes(other_, "other");
  }
  // Must stay declared before the two paths: members are initialised in this order, and both
  // initialisers call dir_.file().
  TempDir dir_;
  const std::string file_ = dir_.file("real/a.sig");
  const std::string other_ = dir_.file("real/A.sig");
};

TEST_F(SameFile, SpellingsOfOnePathAreOneFile) {
  EXPECT_TRUE(NameSameFile("", ""));
  EXPECT_TRUE(NameSameFile(file_, file_));
  EXPECT_TRUE(NameSameFile(fs::relative(file_).string(), file_)) << "relative against full";
  EXPECT_TRUE(NameSameFile(dir_.file("real/./a.sig"), file_));
  EXPECT_TRUE(NameSameFile(dir_.file("real/../real/a.sig"), file_));
  // Nothing creates new.sig, so there is no file on disk to identify and the answer has to come
  // from the path itself.
  const std::string missing = dir_.file("real/new.sig");
  EXPECT_TRUE(NameSameFile(fs::relative(missing).string(), missing)) << "also before the file exists";
}

TEST_F(SameFile, NamesOfOneFileAreOneFile) {
  fs::create_symlink(file_, dir_.file("link.sig"));
  fs::create_hard_link(file_, dir_.file("hard.sig"));
  fs::create_directory_symlink(dir_.file("real"), dir_.file("folder-link"));
  EXPECT_TRUE(NameSameFile(dir_.file("link.sig"), file_));
  EXPECT_TRUE(NameSameFile(file_, dir_.file("hard.sig")));
  // new.sig exists under neither name; the two match only if the link in the folder part is
  // resolved.
  EXPECT_TRUE(NameSameFile(dir_.file("folder-link/new.sig"), dir_.file("real/new.sig")));
}

TEST_F(SameFile, DifferentFilesAreNot) {
  // This holds only on a case-sensitive file system. On another, the fixture's second write would
  // land in the first file and both names would be one file.
  EXPECT_FALSE(NameSameFile(file_, other_)) << "letter case makes another file here";
  EXPECT_FALSE(NameSameFile(file_, ""));
  EXPECT_FALSE(NameSameFile("", file_));
  EXPECT_FALSE(NameSameFile(dir_.file("real/x"), dir_.file("real/y")));
}

// The two paths always name one file here, so the flags alone decide: of the nine pairs only "+"
// with "+" gives true, and "y" or an empty flag counts as not set.
TEST_F(SameFile, TestNeedsBothFlagsExactlyPlus) {
  Settings s;
  s.EmailInfFile = file_;
  s.ActiveFile = fs::relative(file_).string();
  for (const char* emInf : {"+", "-", ""}) {
    for (const char* active : {"+", "-", "y"}) {
      s.UseEmInf = Flag(emInf);
      s.UseActive = Flag(active);
      EXPECT_EQ(SameFileTest(s), std::string(emInf) == "+" && std::string(active) == "+") << emInf << active;
    }
  }
}

// One row: the settings, whether there is a sig, and the route expected from each command. Name
// becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct RouteCase {
  const char* Name;
  bool HasSig;
  const char* SigsDB;
  const char* Active;
  const char* Info;
  const char* UseActive;
  const char* UseEmInf;
  ChoiceRoute Choose;
  ChoiceRoute Random;
};

// Rows where several guards apply fix their order. With no sig and all paths empty, both flags "+"
// make Choose report SameFile, since two empty paths count as one file, while Random already stops
// at Nothing. An empty active file alone stops Choose but not Random.
const RouteCase kRoutes[] = {
    {"clipboard", true, "db", "act", "inf", "-", "+", ChoiceRoute::Clipboard, ChoiceRoute::Clipboard},
    {"clipboard_even_empty", false, "", "", "", "-", "-", ChoiceRoute::Clipboard, ChoiceRoute::Nothing},
    {"active", true, "db", "act", "inf", "+", "+", ChoiceRoute::ActiveFile, ChoiceRoute::ActiveFile},
    {"same_file", true, "db", "f", "f", "+", "+", ChoiceRoute::SameFile, ChoiceRoute::SameFile},
    {"same_file_before_empty_database", false, "", "", "", "+", "+", ChoiceRoute::SameFile, ChoiceRoute::Nothing},
    {"same_text_without_info", true, "db", "f", "f", "+", "-", ChoiceRoute::ActiveFile, ChoiceRoute::ActiveFile},
    {"no_sig", false, "db", "act", "inf", "+", "-", ChoiceRoute::Nothing, ChoiceRoute::Nothing},
    {"no_sigs_db", true, "", "act", "inf", "+", "-", ChoiceRoute::Nothing, ChoiceRoute::Nothing},
    {"no_active_file", true, "db", "", "inf", "+", "-", ChoiceRoute::Nothing, ChoiceRoute::ActiveFile},
};

class Routes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routes, GuardsInTheirOrder) {
  const RouteCase& c = GetParam();
  Settings s;
  s.SigsDBFile = c.SigsDB;
  s.ActiveFile = c.Active;
  s.EmailInfFile = c.Info;
  s.UseActive = Flag(c.UseActive);
  s.UseEmInf = Flag(c.UseEmInf);
  EXPECT_EQ(RouteChoose(c.HasSig, s), c.Choose);
  EXPECT_EQ(RouteRandom(c.HasSig, s), c.Random);
}

INSTANTIATE_TEST_SUITE_P(Table, Routes, ::testing::ValuesIn(kRoutes),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace tessivo
