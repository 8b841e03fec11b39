// The window's first load, made on a thread while the window is built: it is
// used only for the file the window binds, and only when read whole.

#include "core/sig_preload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sig_sync.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

std::vector<std::string> LoadedTexts(const SigList& list) {
  std::vector<std::string> texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
  return texts;
}

TEST(SigPreload, HandsOverTheListAndTheVersionItWasLoadedAs) {
  test::TempDir dir;
  const std::string db = dir.file("db.sdb"), ini = dir.file("Tessivo.ini");
  test::WriteBytes(db, "one\0two\0three\0"s);
  test::WriteBytes(ini, "[Files]\nSigsDBFile=" + db + "\n");
  SigPreload preload(ini);
  SharedState state;
  state.sigs.SDBFile = db;
  ASSERT_TRUE(preload.HandTo(state));
  EXPECT_EQ(LoadedTexts(state.sigs), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(state.sigs.SigCount, 3);
  EXPECT_EQ(state.sigs.CurrentSig->Text, "three");
  // The version is the file's own: nothing changed, so nothing to follow.
  EXPECT_FALSE(FollowDiskChanges(state));
}

// What follows a Ctrl-Z is not a sig, but it is the user's: a save after the
// hand-over keeps it, as a save after a load of the window's own does.
TEST(SigPreload, HandsOverTheBytesAfterAnEndMarkToo) {
  test::TempDir dir;
  const std::string db = dir.file("db.sdb"), ini = dir.file("Tessivo.ini");
  test::WriteBytes(db, "one\0two\0\x1a kept\0as it is"s);
  test::WriteBytes(ini, "[Files]\nSigsDBFile=" + db + "\n");
  SigPreload preload(ini);
  SharedState state;
  state.sigs.SDBFile = db;
  ASSERT_TRUE(preload.HandTo(state));
  InsertAfterCurrent(state.sigs, "three");
  SaveSigs(state.sigs);
  EXPECT_EQ(test::ReadBytes(db), "one\0two\0three\0\x1a kept\0as it is"s);
}

TEST(SigPreload, GivesNothingForAnotherFileOrAFailedLoad) {
  struct Row {
    const char* name;
    std::string iniText;  // PRELOADED stands for the file the preload would load
    bool boundToOther;
  };
  const Row rows[] = {
      {"noSettings", "", false},
      {"noDatabaseNamed", "[Files]\nSigsDBFile=\n", false},
      {"missingDatabase", "[Files]\nSigsDBFile=MISSING\n", false},
      {"anotherFileBound", "[Files]\nSigsDBFile=PRELOADED\n", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    const std::string db = dir.file("db.sdb"), other = dir.file("other.sdb"), ini = dir.file("Tessivo.ini");
    test::WriteBytes(db, "one\0"s);
    test::WriteBytes(other, "other\0"s);
    std::string text = row.iniText;
    if (auto at = text.find("PRELOADED"); at != std::string::npos) text.replace(at, 9, db);
    if (auto at = text.find("MISSING"); at != std::string::npos) text.replace(at, 7, dir.file("gone.sdb"));
    if (!text.empty()) test::WriteBytes(ini, text);
    SigPreload preload(ini);
    SharedState state;
    state.sigs.SDBFile = row.boundToOther ? other : db;
    EXPECT_FALSE(preload.HandTo(state));
    EXPECT_EQ(state.sigs.FirstSig, nullptr);
  }
}

}  // namespace
}  // namespace tessivo
