// Adding and deleting sigs: where the new sig goes, what the SigsDB file holds
// after each step, what the main window shows, and what a failed save leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class SigEdit : public ::testing::Test {
 protected:
  // Loads a database as start-up does, then steps Next `position` times.
  void Start(std::string_view bytes, int position = 0) {
    state.settings.SigsDBFile = db;
    test::WriteBytes(db, bytes);
    state.sigs.SDBFile = db;
    LoadSigs(state.sigs);
    SigDisplay(state);
    while (position-- > 0) GoNext(state);
  }
  static std::string Chain(const SigList& list) {
    std::string out;
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) out += std::string(r->Text) + ",";
    return out;
  }
  std::string Chain() const { return Chain(state.sigs); }
  bool PairOff(SigCommand c) const { return !state.view.ButtonEnabled(c) && !state.view.MenuEnabled(c); }
  std::string File() const { return test::ReadBytes(db); }
  // Delete answered with Yes, as the window asks it.
  EditResult DeleteShown() {
    const std::optional<SigPlace> asked = SigToDelete(state);
    EXPECT_TRUE(asked.has_value());
    return asked ? DeleteSig(state, *asked) : EditResult{EditOutcome::AlreadyDeleted, std::nullopt};
  }

  test::TempDir dir;
  const std::string db = dir.file("db.sdb");
  SharedState state;
};

const std::string kFive = "a\0b\0c\0d\0e\0"s;
const std::string kX1198(1198, 'x');

struct AddRow {
  const char* name;
  std::string db;
  int position;
  std::string typed;
  std::string fileAfter;
};

class AddTable : public SigEdit, public ::testing::WithParamInterface<AddRow> {};

TEST_P(AddTable, StoresAfterTheShownSigSavesCountsAndShowsTheFirst) {
  const AddRow& row = GetParam();
  Start(row.db, row.position);
  const std::int32_t countBefore = state.sigs.SigCount;
  EXPECT_EQ(AddSig(state, row.typed).outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), row.fileAfter);
  EXPECT_EQ(state.sigs.SigCount, countBefore + 1);
  EXPECT_EQ(state.sigs.CurrentSig, state.sigs.FirstSig.get());
  EXPECT_EQ(state.view.memoText, state.sigs.FirstSig->Text);
  EXPECT_TRUE(PairOff(SigCommand::First));
  EXPECT_TRUE(PairOff(SigCommand::Previous));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddTable,
    ::testing::Values(AddRow{"emptyDatabase", "", 0, "hello\r\nworld", "hello\r\nworld\0"s},
                      AddRow{"secondOfFiveShown", kFive, 1, "new", "a\0b\0new\0c\0d\0e\0"s},
                      AddRow{"lastShown", kFive, 4, "new", "a\0b\0c\0d\0e\0new\0"s},
                      AddRow{"emptyTextIsALoneNul", "", 0, "", "\0"s},
                      AddRow{"emptyTextAfterASig", "a\0"s, 0, "", "a\0\0"s},
                      AddRow{"exactly1199Bytes", "", 0, kX1198 + "y", kX1198 + "y\0"s},
                      AddRow{"crLfStraddlingTheCutIsLeftOutWhole", "", 0, kX1198 + "\r\ntail", kX1198 + "\0"s},
                      AddRow{"utf8CharacterStraddlingTheCutIsDropped", "", 0, kX1198 + "\xc3\xa9tail", kX1198 + "\0"s},
                      AddRow{"utf8CharacterEndingAtTheCutIsKept", "", 0, std::string(1197, 'x') + "\xc3\xa9tail",
                             std::string(1197, 'x') + "\xc3\xa9\0"s},
                      AddRow{"nulAndCtrlZCannotBeStoredInsideASig", "a\0b\0"s, 0, "x\0y\x1az"s, "a\0xyz\0b\0"s}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SigEdit, AddLoadsBackAsTheSameList) {
  Start(kFive, 2);
  ASSERT_EQ(AddSig(state, "line one\r\nline two\r").outcome, EditOutcome::Saved);
  SigList reloaded;
  reloaded.SDBFile = db;
  LoadSigs(reloaded);
  EXPECT_EQ(Chain(reloaded), Chain());
  EXPECT_EQ(reloaded.SigCount, state.sigs.SigCount);
}

TEST_F(SigEdit, AddBeforeAnyDatabaseFindsNoCollectionAndChangesNothing) {
  state.view.memoText = "";
  const EditResult result = AddSig(state, "typed");
  EXPECT_EQ(result.outcome, EditOutcome::NoCollection);
  EXPECT_FALSE(result.Changed());
  EXPECT_EQ(state.sigs.FirstSig, nullptr);
  EXPECT_EQ(state.sigs.CurrentSig, nullptr);
  EXPECT_EQ(state.sigs.SigCount, 0);
  ShowCurrentAgain(state);
  EXPECT_EQ(state.view.memoText, "");
}

TEST_F(SigEdit, ShowCurrentAgainShowsTheSigNowCurrentOrNoSigs) {
  Start(kFive);
  GoNext(state);
  GoNext(state);
  state.view.memoText = "something else";
  ShowCurrentAgain(state);
  EXPECT_EQ(state.view.memoText, "c");

  Start("");
  state.view.memoText = "something else";
  ShowCurrentAgain(state);
  EXPECT_EQ(state.view.memoText, "No sigs");
}

struct DeleteRow {
  const char* name;
  std::string db;
  int position;
  std::string fileAfter;
  const char* memoAfter;
};

class DeleteTable : public SigEdit, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(DeleteTable, RemovesTheShownSigShowsTheNewCurrentAndKeepsTheCommandStates) {
  const DeleteRow& row = GetParam();
  Start(row.db, row.position);
  const MainView before = state.view;
  EXPECT_EQ(DeleteShown().outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), row.fileAfter);
  EXPECT_EQ(state.view.memoText, row.memoAfter);
  EXPECT_EQ(state.sigs.CurrentSig->Text, row.memoAfter);
  EXPECT_EQ(state.sigs.SigCount, 2);
  // No SigDisplay: a navigation pair may stay enabled without a neighbour.
  EXPECT_EQ(state.view.buttonsEnabled, before.buttonsEnabled);
  EXPECT_EQ(state.view.menusEnabled, before.menusEnabled);
}

const std::string kThreeSigs = "one\0two\0three\0"s;

INSTANTIATE_TEST_SUITE_P(Positions, DeleteTable,
                         ::testing::Values(DeleteRow{"first", kThreeSigs, 0, "two\0three\0"s, "two"},
                                           DeleteRow{"middle", kThreeSigs, 1, "one\0three\0"s, "one"},
                                           DeleteRow{"last", kThreeSigs, 2, "one\0two\0"s, "two"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SigEdit, DeletingTheOnlySigLeavesAnEmptyFileAndAFollowingAddMakesTheOnlySig) {
  Start("solo\0"s);
  DeleteShown();
  EXPECT_EQ(File(), "");
  EXPECT_TRUE(fs::exists(db));
  EXPECT_EQ(state.view.memoText, "No sigs");
  EXPECT_EQ(state.sigs.FirstSig, nullptr);
  EXPECT_EQ(state.sigs.SigCount, 0);
  for (SigCommand c : {SigCommand::Delete, SigCommand::Choose, SigCommand::Random}) EXPECT_TRUE(PairOff(c));
  EXPECT_TRUE(state.view.ButtonEnabled(SigCommand::Add));
  EXPECT_TRUE(state.view.ButtonEnabled(SigCommand::CopyToClip));

  ASSERT_EQ(AddSig(state, "again").outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), "again\0"s);
  EXPECT_EQ(state.sigs.SigCount, 1);
  EXPECT_EQ(state.view.memoText, "again");
  EXPECT_TRUE(state.view.ButtonEnabled(SigCommand::Delete));
}

// With no sig there is nothing to ask about, and nothing changes.
TEST_F(SigEdit, NothingToDeleteWithoutASig) {
  EXPECT_EQ(SigToDelete(state), std::nullopt) << "no database loaded";
  Start("");
  const MainView before = state.view;
  EXPECT_EQ(SigToDelete(state), std::nullopt) << "an empty database";
  EXPECT_EQ(File(), "");
  EXPECT_EQ(state.view.memoText, before.memoText);
}

}  // namespace
}  // namespace tessivo
