// The conflict copies beside the collection: offered once for each copy that
// appears, merged when the user says so, the list loaded again.

#include "core/conflict_offer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/sig_sync.h"
#include "store/change_recording.h"
#include "store/sigsdb_format.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using Texts = std::vector<std::string>;

std::string SigsDBOf(const Texts& texts) {
  std::string bytes;
  for (const std::string& t : texts) AppendSigsDBRecord(bytes, t);
  return bytes;
}

Texts TextsOf(const SigList& list) {
  Texts texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
  return texts;
}

class ConflictCopiesOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", dir_.file("state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
    RecordChangesOfCollections(true);
    test::WriteBytes(db_, SigsDBOf({"one", "two", "three"}));
    state_.Sigs.SDBFile = db_;
    LoadSharedSigs(state_);  // the version both machines had
  }
  void TearDown() override {
    RecordChangesOfCollections(false);
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  test::TempDir dir_;
  const std::string db_ = dir_.file("sigs.sdb");
  const std::string syncthingCopy_ = dir_.file("sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  const std::string nextcloudCopy_ = dir_.file("sigs (conflicted copy 2026-12-15 013012).sdb");
  SharedState state_;
  std::vector<std::string> told_;
};

TEST_F(ConflictCopiesOffer, OffersEachCopyOnceAndMergesWhatWasOffered) {
  // An edit here; each copy holds an edit of a machine that keeps no log.
  SigList here;
  here.SDBFile = db_;
  LoadSigs(here);
  InsertAfterCurrent(here, "mine");
  SaveSigs(here);
  EXPECT_TRUE(ConflictCopiesToOffer(state_, told_).Copies.empty()) << "offered without a copy";

  test::WriteBytes(syncthingCopy_, SigsDBOf({"one", "three", "theirs"}));
  EXPECT_EQ(ConflictCopiesToOffer(state_, told_).Copies, Texts{syncthingCopy_});
  EXPECT_TRUE(ConflictCopiesToOffer(state_, told_).Copies.empty()) << "offered twice";
  EXPECT_TRUE(test::Exists(syncthingCopy_)) << "offering merged";

  // A later copy brings the offer back, with every copy there is.
  test::WriteBytes(nextcloudCopy_, SigsDBOf({"one", "two", "three", "four"}));
  const ConflictOffer offer = ConflictCopiesToOffer(state_, told_);
  EXPECT_EQ(offer.Collection, db_);
  ASSERT_EQ(offer.Copies.size(), 2u);

  std::vector<MergeOutcome> merged;
  MergeConflictCopies(state_, offer, merged);
  ASSERT_EQ(merged.size(), 2u);
  std::size_t broughtIn = 0;
  for (const MergeOutcome& outcome : merged) {
    broughtIn += outcome.BroughtIn;
    EXPECT_FALSE(test::Exists(outcome.Copy));
    EXPECT_TRUE(test::Exists(outcome.TrashedAs));
  }
  EXPECT_EQ(broughtIn, 2u);
  // A copy without a log only adds: "two", missing from one copy, stays.
  EXPECT_EQ(merged.back().SigCount, 6u);
  EXPECT_EQ(TextsOf(state_.Sigs), (Texts{"one", "two", "three", "theirs", "four", "mine"}))
      << "the list was not loaded again";
}

// A failure keeps what was merged before it and still loads the list again.
TEST_F(ConflictCopiesOffer, AFailedCopyKeepsTheMergesBeforeIt) {
  test::WriteBytes(syncthingCopy_, SigsDBOf({"one", "two", "three", "theirs"}));
  ConflictOffer offer = ConflictCopiesToOffer(state_, told_);
  offer.Copies.push_back(dir_.file("sigs.sync-conflict-20261215-013013-GONE000.sdb"));
  std::vector<MergeOutcome> merged;
  EXPECT_THROW(MergeConflictCopies(state_, offer, merged), std::exception);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(TextsOf(state_.Sigs), (Texts{"one", "two", "three", "theirs"}));
}

}  // namespace
}  // namespace tessivo
