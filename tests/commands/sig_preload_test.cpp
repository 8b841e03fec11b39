// The window's first load, made on a thread while the window is built: it is
// used only for the file the window binds, and only when read whole.

#include "core/sig_preload.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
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
  state.Sigs.SDBFile = db;
  ASSERT_TRUE(preload.HandTo(state));
  EXPECT_EQ(LoadedTexts(state.Sigs), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(state.Sigs.SigCount, 3);
  EXPECT_EQ(state.Sigs.CurrentSig->Text, "three");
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
  state.Sigs.SDBFile = db;
  ASSERT_TRUE(preload.HandTo(state));
  InsertAfterCurrent(state.Sigs, "three");
  SaveSigs(state.Sigs);
  EXPECT_EQ(test::ReadBytes(db), "one\0two\0three\0\x1a kept\0as it is"s);
}

TEST(SigPreload, GivesNothingForAnotherFileOrAFailedLoad) {
  struct Row {
    const char* Name;
    std::string IniText;  // PRELOADED stands for the file the preload would load
    bool BoundToOther;
  };
  const Row rows[] = {
      {"noSettings", "", false},
      {"noDatabaseNamed", "[Files]\nSigsDBFile=\n", false},
      {"missingDatabase", "[Files]\nSigsDBFile=MISSING\n", false},
      {"anotherFileBound", "[Files]\nSigsDBFile=PRELOADED\n", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    test::TempDir dir;
    const std::string db = dir.file("db.sdb"), other = dir.file("other.sdb"), ini = dir.file("Tessivo.ini");
    test::WriteBytes(db, "one\0"s);
    test::WriteBytes(other, "other\0"s);
    std::string text = row.IniText;
    if (auto at = text.find("PRELOADED"); at != std::string::npos) text.replace(at, 9, db);
    if (auto at = text.find("MISSING"); at != std::string::npos) text.replace(at, 7, dir.file("gone.sdb"));
    if (!text.empty()) test::WriteBytes(ini, text);
    SigPreload preload(ini);
    SharedState state;
    state.Sigs.SDBFile = row.BoundToOther ? other : db;
    EXPECT_FALSE(preload.HandTo(state));
    EXPECT_EQ(state.Sigs.FirstSig, nullptr);
  }
}

// A load held back is not ready, and tells once it ends, on its own thread;
// a tell asked for after the end comes at once.
TEST(SigPreload, TellsWhenItIsReady) {
  test::TempDir dir;
  const std::string db = dir.file("db.sdb"), ini = dir.file("Tessivo.ini");
  test::WriteBytes(db, "one\0"s);
  test::WriteBytes(ini, "[Files]\nSigsDBFile=" + db + "\n");
  std::promise<void> letGo;
  std::shared_future<void> held = letGo.get_future().share();
  SigPreload preload(ini, [held] { held.wait(); });
  std::promise<std::thread::id> told;
  preload.WhenReady([&told] { told.set_value(std::this_thread::get_id()); });
  EXPECT_FALSE(preload.Ready());
  letGo.set_value();
  EXPECT_NE(told.get_future().get(), std::this_thread::get_id());
  EXPECT_TRUE(preload.Ready());
  bool toldAtOnce = false;
  preload.WhenReady([&toldAtOnce] { toldAtOnce = true; });
  EXPECT_TRUE(toldAtOnce);
}

// A large collection waits for the window to be up; a hand-over asked for
// before that lets it go (and does not wait for ever).
TEST(SigPreload, ALargeCollectionIsLoadedWhenHandedOverBeforeItWasLetGo) {
  test::TempDir dir;
  const std::string db = dir.file("db.sdb"), ini = dir.file("Tessivo.ini");
  test::WriteBytes(db, "first\0"s + std::string(kShowAheadFrom, 'x'));
  test::WriteBytes(ini, "[Files]\nSigsDBFile=" + db + "\n");
  ASSERT_TRUE(WorthShowingAhead(db));
  SigPreload preload(ini);
  SharedState state;
  state.Sigs.SDBFile = db;
  ASSERT_TRUE(preload.HandTo(state));
  EXPECT_EQ(state.Sigs.FirstSig->Text, "first");
  EXPECT_GT(state.Sigs.SigCount, 6000);
}

// The first sig is read on its own, by the file's record rules, while every
// command of the Sigs menu waits; the states before come back as they were.
TEST(ShowFirstSigAhead, ShowsTheFirstRecordWithTheSigsCommandsDisabled) {
  struct Row {
    const char* Name;
    std::string Bytes;
    std::string Shown;
  };
  const Row rows[] = {
      {"twoSigs", "one\0two\0"s, "one"},
      {"longFirst", std::string(1300, 'x'), std::string(1201, 'x')},
      {"endMarkFirst",
       "\x1a"
       "hidden\0"s,
       ""},
      {"empty", "", ""},
      {"missing", "MISSING", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    test::TempDir dir;
    const std::string db = dir.file("db.sdb");
    if (row.Bytes != "MISSING") test::WriteBytes(db, row.Bytes);
    SharedState state;
    state.Sigs.SDBFile = db;
    state.View.Disable(SigCommand::First);
    const MainView shownBefore = state.View;
    const MainView before = ShowFirstSigAhead(state);
    EXPECT_EQ(state.View.MemoText, row.Shown);
    for (std::size_t c = 0; c < kSigCommandCount; ++c)
      EXPECT_FALSE(state.View.ButtonsEnabled[c] || state.View.MenusEnabled[c]) << c;
    PutBackCommandStates(state.View, before);
    EXPECT_EQ(state.View.ButtonsEnabled, shownBefore.ButtonsEnabled);
    EXPECT_EQ(state.View.MenusEnabled, shownBefore.MenusEnabled);
  }
}

}  // namespace
}  // namespace tessivo
