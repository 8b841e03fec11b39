// Inserting after the current record and deleting it keep the list whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// Edits a list loaded from a real temporary file and checks the whole chain after each edit. Tests
// call Load first, optionally move the current record with GoTo, then insert or delete and compare
// the result of Chain. Chain also checks each back link on its way, so a broken Prev fails even
// where the texts are right.
class SigListEdit : public ::testing::Test {
 protected:
  void Load(std::string_view bytes) {
    test::WriteBytes(dir_.file("db.sdb"), bytes);
    list_.SDBFile = dir_.file("db.sdb");
    LoadSigs(list_);
    // An empty file gives no first record, so the current one stays the placeholder that LoadSigs
    // left.
    list_.CurrentSig = list_.FirstSig ? list_.FirstSig.get() : list_.CurrentSig;
  }
  void GoTo(int index) {
    // Counts from 0 and checks no bounds: the list needs more than index records.
    list_.CurrentSig = list_.FirstSig.get();
    while (index-- > 0) list_.CurrentSig = list_.CurrentSig->Next.get();
  }
  std::string Chain() const {
    std::string out;
    const TSigRecord* prev = nullptr;
    for (const TSigRecord* r = list_.FirstSig.get(); r; prev = r, r = r->Next.get()) {
      EXPECT_EQ(r->Prev, prev);
      out += std::string(r->Text) + ",";
    }
    return out;
  }
  test::TempDir dir_;
  SigList list_;
};

TEST_F(SigListEdit, InsertGoesDirectlyAfterTheCurrentRecord) {
  Load("a\0b\0c\0d\0e\0"s);
  GoTo(1);
  InsertAfterCurrent(list_, "new");
  EXPECT_EQ(Chain(), "a,b,new,c,d,e,");
  EXPECT_EQ(list_.CurrentSig->Text, "new");
  // The insert shifted the rest: "new" is now 2 and "e" is 5, the last record.
  GoTo(5);
  InsertAfterCurrent(list_, "tail");
  EXPECT_EQ(Chain(), "a,b,new,c,d,e,tail,");
  EXPECT_EQ(list_.SigCount, 7) << "inserting counts";
}

TEST_F(SigListEdit, InsertIntoEmptyDatabaseTurnsThePlaceholderIntoTheOnlyRecord) {
  Load("");
  // Kept to show that the insert reuses this very object as the first record.
  TSigRecord* placeholder = list_.CurrentSig;
  InsertAfterCurrent(list_, "only");
  EXPECT_EQ(list_.FirstSig.get(), placeholder);
  EXPECT_EQ(list_.Placeholder, nullptr);
  EXPECT_EQ(Chain(), "only,");
  EXPECT_EQ(list_.SigCount, 1);
}

struct DeleteCaseRow {
  int Position;
  DeleteCase ExpectedCase;
  const char* ChainAfter;
  const char* CurrentAfter;
};

class DeleteTable : public SigListEdit, public ::testing::WithParamInterface<DeleteCaseRow> {};

TEST_P(DeleteTable, RemovesTheCurrentRecordAndPicksTheNewCurrent) {
  Load("one\0two\0three\0"s);
  GoTo(GetParam().Position);
  EXPECT_EQ(DeleteCurrent(list_), GetParam().ExpectedCase);
  EXPECT_EQ(Chain(), GetParam().ChainAfter);
  EXPECT_EQ(list_.CurrentSig->Text, GetParam().CurrentAfter);
  EXPECT_EQ(list_.SigCount, 2);
}

// Deleting the first record makes its successor current; otherwise the predecessor becomes
// current, so deleting "two" at position 1 selects "one".
INSTANTIATE_TEST_SUITE_P(ThreeSigs, DeleteTable,
                         ::testing::Values(DeleteCaseRow{0, DeleteCase::First, "two,three,", "two"},
                                           DeleteCaseRow{2, DeleteCase::Last, "one,two,", "two"},
                                           DeleteCaseRow{1, DeleteCase::Middle, "one,three,", "one"}));

TEST_F(SigListEdit, DeletingTheOnlyRecordLeavesThePlaceholderAndAddWorksAgain) {
  Load("solo\0"s);
  EXPECT_EQ(DeleteCurrent(list_), DeleteCase::Only);
  EXPECT_EQ(list_.FirstSig, nullptr);
  EXPECT_EQ(list_.CurrentSig->Text, "No sigs");
  EXPECT_EQ(list_.SigCount, 0);
  // The placeholder is current but isn't a record, so nothing of it reaches the file.
  SaveSigs(list_);
  EXPECT_EQ(test::ReadBytes(*list_.SDBFile), "");
  InsertAfterCurrent(list_, "again");
  EXPECT_EQ(Chain(), "again,");
}

}  // namespace
}  // namespace tessivo
