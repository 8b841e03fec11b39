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
    ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    RecordChangesOfCollections(true);
    test::WriteBytes(db, SigsDBOf({"one", "two", "three"}));
    state.sigs.SDBFile = db;
    LoadSharedSigs(state);  // the version both machines had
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
  std::vector<std::string> told;
};

TEST_F(ConflictCopiesOffer, OffersEachCopyOnceAndMergesWhatWasOffered) {
  // An edit here; each copy holds an edit of a machine that keeps no log.
  SigList here;
  here.SDBFile = db;
  LoadSigs(here);
  InsertAfterCurrent(here, "mine");
  SaveSigs(here);
  EXPECT_TRUE(ConflictCopiesToOffer(state, told).copies.empty()) << "offered without a copy";

  test::WriteBytes(syncthingCopy, SigsDBOf({"one", "three", "theirs"}));
  EXPECT_EQ(ConflictCopiesToOffer(state, told).copies, Texts{syncthingCopy});
  EXPECT_TRUE(ConflictCopiesToOffer(state, told).copies.empty()) << "offered twice";
  EXPECT_TRUE(test::Exists(syncthingCopy)) << "offering merged";

  // A later copy brings the offer back, with every copy there is.
  test::WriteBytes(nextcloudCopy, SigsDBOf({"one", "two", "three", "four"}));
  const ConflictOffer offer = ConflictCopiesToOffer(state, told);
  EXPECT_EQ(offer.collection, db);
  ASSERT_EQ(offer.copies.size(), 2u);

  std::vector<MergeOutcome> merged;
  MergeConflictCopies(state, offer, merged);
  ASSERT_EQ(merged.size(), 2u);
  std::size_t broughtIn = 0;
  for (const MergeOutcome& outcome : merged) {
    broughtIn += outcome.broughtIn;
    EXPECT_FALSE(test::Exists(outcome.copy));
    EXPECT_TRUE(test::Exists(outcome.trashedAs));
  }
  EXPECT_EQ(broughtIn, 2u);
  // A copy without a log only adds: "two", missing from one copy, stays.
  EXPECT_EQ(merged.back().sigCount, 6u);
  EXPECT_EQ(TextsOf(state.sigs), (Texts{"one", "two", "three", "theirs", "four", "mine"}))
      << "the list was not loaded again";
}

// A failure keeps what was merged before it and still loads the list again.
TEST_F(ConflictCopiesOffer, AFailedCopyKeepsTheMergesBeforeIt) {
  test::WriteBytes(syncthingCopy, SigsDBOf({"one", "two", "three", "theirs"}));
  ConflictOffer offer = ConflictCopiesToOffer(state, told);
  offer.copies.push_back(dir.file("sigs.sync-conflict-20261215-013013-GONE000.sdb"));
  std::vector<MergeOutcome> merged;
  EXPECT_THROW(MergeConflictCopies(state, offer, merged), std::exception);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(TextsOf(state.sigs), (Texts{"one", "two", "three", "theirs"}));
}

}  // namespace
}  // namespace tessivo
