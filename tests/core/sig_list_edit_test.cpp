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

class SigListEdit : public ::testing::Test {
 protected:
  void Load(std::string_view bytes) {
    test::WriteBytes(dir.file("db.sdb"), bytes);
    list.SDBFile = dir.file("db.sdb");
    LoadSigs(list);
    list.CurrentSig = list.FirstSig ? list.FirstSig.get() : list.CurrentSig;
  }
  void GoTo(int index) {
    list.CurrentSig = list.FirstSig.get();
    while (index-- > 0) list.CurrentSig = list.CurrentSig->Next.get();
  }
  std::string Chain() const {
    std::string out;
    const TSigRecord* prev = nullptr;
    for (const TSigRecord* r = list.FirstSig.get(); r; prev = r, r = r->Next.get()) {
      EXPECT_EQ(r->Prev, prev);
      out += std::string(r->Text) + ",";
    }
    return out;
  }
  test::TempDir dir;
  SigList list;
};

TEST_F(SigListEdit, InsertGoesDirectlyAfterTheCurrentRecord) {
  Load("a\0b\0c\0d\0e\0"s);
  GoTo(1);
  InsertAfterCurrent(list, "new");
  EXPECT_EQ(Chain(), "a,b,new,c,d,e,");
  EXPECT_EQ(list.CurrentSig->Text, "new");
  GoTo(5);
  InsertAfterCurrent(list, "tail");
  EXPECT_EQ(Chain(), "a,b,new,c,d,e,tail,");
  EXPECT_EQ(list.SigCount, 7) << "inserting counts";
}

TEST_F(SigListEdit, InsertIntoEmptyDatabaseTurnsThePlaceholderIntoTheOnlyRecord) {
  Load("");
  TSigRecord* placeholder = list.CurrentSig;
  InsertAfterCurrent(list, "only");
  EXPECT_EQ(list.FirstSig.get(), placeholder);
  EXPECT_EQ(list.Placeholder, nullptr);
  EXPECT_EQ(Chain(), "only,");
  EXPECT_EQ(list.SigCount, 1);
}

struct DeleteCaseRow {
  int position;
  DeleteCase expectedCase;
  const char* chainAfter;
  const char* currentAfter;
};

class DeleteTable : public SigListEdit, public ::testing::WithParamInterface<DeleteCaseRow> {};

TEST_P(DeleteTable, RemovesTheCurrentRecordAndPicksTheNewCurrent) {
  Load("one\0two\0three\0"s);
  GoTo(GetParam().position);
  EXPECT_EQ(DeleteCurrent(list), GetParam().expectedCase);
  EXPECT_EQ(Chain(), GetParam().chainAfter);
  EXPECT_EQ(list.CurrentSig->Text, GetParam().currentAfter);
  EXPECT_EQ(list.SigCount, 2);
}

INSTANTIATE_TEST_SUITE_P(ThreeSigs, DeleteTable,
                         ::testing::Values(DeleteCaseRow{0, DeleteCase::First, "two,three,", "two"},
                                           DeleteCaseRow{2, DeleteCase::Last, "one,two,", "two"},
                                           DeleteCaseRow{1, DeleteCase::Middle, "one,three,", "one"}));

TEST_F(SigListEdit, DeletingTheOnlyRecordLeavesThePlaceholderAndAddWorksAgain) {
  Load("solo\0"s);
  EXPECT_EQ(DeleteCurrent(list), DeleteCase::Only);
  EXPECT_EQ(list.FirstSig, nullptr);
  EXPECT_EQ(list.CurrentSig->Text, "No sigs");
  EXPECT_EQ(list.SigCount, 0);
  SaveSigs(list);
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), "");
  InsertAfterCurrent(list, "again");
  EXPECT_EQ(Chain(), "again,");
}

}  // namespace
}  // namespace tessivo
