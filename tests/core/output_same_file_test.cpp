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

class SameFile : public ::testing::Test {
 protected:
  SameFile() {
    fs::create_directory(dir.file("real"));
    test::WriteBytes(file, "info");
    test::WriteBytes(other, "other");
  }
  TempDir dir;
  const std::string file = dir.file("real/a.sig");
  const std::string other = dir.file("real/A.sig");
};

TEST_F(SameFile, SpellingsOfOnePathAreOneFile) {
  EXPECT_TRUE(NameSameFile("", ""));
  EXPECT_TRUE(NameSameFile(file, file));
  EXPECT_TRUE(NameSameFile(fs::relative(file).string(), file)) << "relative against full";
  EXPECT_TRUE(NameSameFile(dir.file("real/./a.sig"), file));
  EXPECT_TRUE(NameSameFile(dir.file("real/../real/a.sig"), file));
  const std::string missing = dir.file("real/new.sig");
  EXPECT_TRUE(NameSameFile(fs::relative(missing).string(), missing)) << "also before the file exists";
}

TEST_F(SameFile, NamesOfOneFileAreOneFile) {
  fs::create_symlink(file, dir.file("link.sig"));
  fs::create_hard_link(file, dir.file("hard.sig"));
  fs::create_directory_symlink(dir.file("real"), dir.file("folder-link"));
  EXPECT_TRUE(NameSameFile(dir.file("link.sig"), file));
  EXPECT_TRUE(NameSameFile(file, dir.file("hard.sig")));
  EXPECT_TRUE(NameSameFile(dir.file("folder-link/new.sig"), dir.file("real/new.sig")));
}

TEST_F(SameFile, DifferentFilesAreNot) {
  EXPECT_FALSE(NameSameFile(file, other)) << "letter case makes another file here";
  EXPECT_FALSE(NameSameFile(file, ""));
  EXPECT_FALSE(NameSameFile("", file));
  EXPECT_FALSE(NameSameFile(dir.file("real/x"), dir.file("real/y")));
}

TEST_F(SameFile, TestNeedsBothFlagsExactlyPlus) {
  Settings s;
  s.EmailInfFile = file;
  s.ActiveFile = fs::relative(file).string();
  for (const char* emInf : {"+", "-", ""}) {
    for (const char* active : {"+", "-", "y"}) {
      s.UseEmInf = Flag(emInf);
      s.UseActive = Flag(active);
      EXPECT_EQ(SameFileTest(s), std::string(emInf) == "+" && std::string(active) == "+") << emInf << active;
    }
  }
}

struct RouteCase {
  const char* name;
  bool hasSig;
  const char* sigsDB;
  const char* active;
  const char* info;
  const char* useActive;
  const char* useEmInf;
  ChoiceRoute choose;
  ChoiceRoute random;
};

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
  s.SigsDBFile = c.sigsDB;
  s.ActiveFile = c.active;
  s.EmailInfFile = c.info;
  s.UseActive = Flag(c.useActive);
  s.UseEmInf = Flag(c.useEmInf);
  EXPECT_EQ(RouteChoose(c.hasSig, s), c.choose);
  EXPECT_EQ(RouteRandom(c.hasSig, s), c.random);
}

INSTANTIATE_TEST_SUITE_P(Table, Routes, ::testing::ValuesIn(kRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tessivo
