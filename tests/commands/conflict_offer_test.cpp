// The window's offer to merge the conflict copies beside its collection:
// asked once for each copy that appears, merged on Yes, the list loaded again.

#include "core/conflict_offer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/sig_sync.h"
#include "fake_ui_platform.h"
#include "store/change_recording.h"
#include "store/sdb_format.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using Texts = std::vector<std::string>;

std::string SdbOf(const Texts& texts) {
  std::string bytes;
  for (const std::string& t : texts) AppendSdbRecord(bytes, t);
  return bytes;
}

Texts TextsOf(const SigList& list) {
  Texts texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
  return texts;
}

class ConflictOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    RecordChangesOfCollections(true);
    test::WriteBytes(db, SdbOf({"one", "two", "three"}));
    state.sigs.SDBFile = db;
    LoadSharedSigs(state);
  }
  void TearDown() override {
    RecordChangesOfCollections(false);
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  test::TempDir dir;
  const std::string db = dir.file("sigs.sdb");
  const std::string syncthingCopy = dir.file("sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  const std::string nextcloudCopy = dir.file("sigs (conflicted copy 2026-12-15 013012).sdb");
  SharedState state;
  test::FakeUiPlatform ui;
  std::vector<std::string> told;
};

TEST_F(ConflictOffer, AsksOnceForEachCopyThatAppearsAndMergesOnYes) {
  // An edit here; each copy holds an edit of another machine that keeps no log.
  SigList here;
  here.SDBFile = db;
  LoadSigs(here);
  InsertAfterCurrent(here, "mine");
  SaveSigs(here);
  OfferConflictMerge(state, ui, told);
  EXPECT_TRUE(ui.boxes.empty()) << "asked without a copy";

  test::WriteBytes(syncthingCopy, SdbOf({"one", "three", "theirs"}));
  ui.boxAnswers = {BoxAnswer::No};
  OfferConflictMerge(state, ui, told);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].buttons, BoxButtons::YesNo);
  EXPECT_NE(ui.boxes[0].text.find("\rsigs.sync-conflict-20261215-013012-ABCDEF7.sdb\r"), std::string::npos);
  OfferConflictMerge(state, ui, told);
  EXPECT_EQ(ui.boxes.size(), 1u) << "asked twice about one copy";
  EXPECT_TRUE(test::Exists(syncthingCopy));

  test::WriteBytes(nextcloudCopy, SdbOf({"one", "two", "three", "four"}));
  ui.boxAnswers = {BoxAnswer::Yes};
  OfferConflictMerge(state, ui, told);
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[2].kind, BoxKind::Information);
  EXPECT_EQ(ui.boxes[2].text,
            "The copies were merged into the sigs database " + db + " and moved to the trash (sigs brought in: 2).");
  // A copy without a log only adds: "two", missing from one copy, stays.
  EXPECT_EQ(TextsOf(state.sigs), (Texts{"one", "two", "three", "theirs", "four", "mine"}));
  EXPECT_FALSE(test::Exists(syncthingCopy));
  EXPECT_FALSE(test::Exists(nextcloudCopy));
  EXPECT_TRUE(test::Exists(dir.file("data/Trash/files/sigs (conflicted copy 2026-12-15 013012).sdb")));
}

}  // namespace
}  // namespace tessivo
