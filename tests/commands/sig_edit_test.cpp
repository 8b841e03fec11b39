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

// Each test gets its own temporary folder and a fresh SharedState, so no file or list carries over
// between cases. Start writes the database and loads it into the state, the test then runs an
// edit, and the checks compare three things that must agree: the linked list, the raw bytes on
// disk and the view.
class SigEdit : public ::testing::Test {
 protected:
  // Loads a database as start-up does, then steps Next `position` times.
  void Start(std::string_view bytes, int position = 0) {
    state_.Settings.SigsDBFile = db_;
    test::WriteBytes(db_, bytes);
    // SDBFile has to be set before LoadSigs, which takes only the list and so learns the file from
    // it.
    state_.Sigs.SDBFile = db_;
    LoadSigs(state_.Sigs);
    // SigDisplay puts the view on the first sig, so `position` counts from there: 0 shows "a" of
    // kFive and 4 shows "e".
    SigDisplay(state_);
    while (position-- > 0) GoNext(state_);
  }
  // A comma follows every text, so an empty list gives "" while a list holding one empty sig gives
  // ",".
  static std::string Chain(const SigList& list) {
    std::string out;
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) out += std::string(r->Text) + ",";
    return out;
  }
  std::string Chain() const { return Chain(state_.Sigs); }
  bool ButtonOn(SigCommand c) const { return state_.View.ButtonsEnabled[static_cast<std::size_t>(c)]; }
  // Needs both the button and the menu item disabled, so it is stricter than a negated ButtonOn,
  // which looks at the button alone.
  bool PairOff(SigCommand c) const { return !ButtonOn(c) && !state_.View.MenusEnabled[static_cast<std::size_t>(c)]; }
  std::string File() const { return test::ReadBytes(db_); }
  // Delete answered with Yes, as the window asks it.
  EditResult DeleteShown() {
    const std::optional<SigPlace> asked = SigToDelete(state_);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; the next line therefore handles the empty case itself.
    EXPECT_TRUE(asked.has_value());
    return asked ? DeleteSig(state_, *asked) : EditResult{EditOutcome::AlreadyDeleted, std::nullopt};
  }

  test::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  const std::string db_ = dir_.file("db.sdb");
  SharedState state_;
};

// The s suffix keeps the embedded NULs; a plain literal turned into a string would end at the
// first one.
const std::string kFive = "a\0b\0c\0d\0e\0"s;
// One byte short of the 1199 that a stored sig keeps, so whatever follows it in a row sits right
// at the cut.
const std::string kX1198(1198, 'x');

struct AddRow {
  const char* Name;
  std::string Db;
  int Position;
  std::string Typed;
  std::string FileAfter;
};

class AddTable : public SigEdit, public ::testing::WithParamInterface<AddRow> {};

// The new sig lands after the shown one, yet the view returns to the first sig rather than to the
// new one.
TEST_P(AddTable, StoresAfterTheShownSigSavesCountsAndShowsTheFirst) {
  const AddRow& row = GetParam();
  Start(row.Db, row.Position);
  const std::int32_t countBefore = state_.Sigs.SigCount;
  EXPECT_EQ(AddSig(state_, row.Typed).Outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), row.FileAfter);
  EXPECT_EQ(state_.Sigs.SigCount, countBefore + 1);
  // Compares the records themselves, as two sigs may have equal texts.
  EXPECT_EQ(state_.Sigs.CurrentSig, state_.Sigs.FirstSig.get());
  EXPECT_EQ(state_.View.MemoText, state_.Sigs.FirstSig->Text);
  EXPECT_TRUE(PairOff(SigCommand::First));
  EXPECT_TRUE(PairOff(SigCommand::Previous));
}

// The long rows trace the cut at 1199 bytes. After 1198 x's a "y" is byte 1199 and stays, but a CR
// LF or a two-byte UTF-8 character would fill bytes 1199 and 1200, so neither half is stored.
// After 1197 x's the same character ends at 1199 and is kept whole.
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
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(SigEdit, AddLoadsBackAsTheSameList) {
  Start(kFive, 2);
  // The line break inside and the lone CR at the end must both survive the round trip.
  ASSERT_EQ(AddSig(state_, "line one\r\nline two\r").Outcome, EditOutcome::Saved);
  SigList reloaded;
  reloaded.SDBFile = db_;
  LoadSigs(reloaded);
  EXPECT_EQ(Chain(reloaded), Chain());
  EXPECT_EQ(reloaded.SigCount, state_.Sigs.SigCount);
}

TEST_F(SigEdit, AddBeforeAnyDatabaseFindsNoCollectionAndChangesNothing) {
  // Start is not called here. The memo is emptied so that the last check would notice "No sigs"
  // being written when no database is loaded.
  state_.View.MemoText = "";
  const EditResult result = AddSig(state_, "typed");
  EXPECT_EQ(result.Outcome, EditOutcome::NoCollection);
  EXPECT_FALSE(result.Changed());
  EXPECT_EQ(state_.Sigs.FirstSig, nullptr);
  EXPECT_EQ(state_.Sigs.CurrentSig, nullptr);
  EXPECT_EQ(state_.Sigs.SigCount, 0);
  ShowCurrentAgain(state_);
  EXPECT_EQ(state_.View.MemoText, "");
}

TEST_F(SigEdit, ShowCurrentAgainShowsTheSigNowCurrentOrNoSigs) {
  Start(kFive);
  GoNext(state_);
  GoNext(state_);
  // A marker text, so the check passes only if the memo is really written again.
  state_.View.MemoText = "something else";
  ShowCurrentAgain(state_);
  EXPECT_EQ(state_.View.MemoText, "c");

  Start("");
  state_.View.MemoText = "something else";
  ShowCurrentAgain(state_);
  EXPECT_EQ(state_.View.MemoText, "No sigs");
}

struct DeleteRow {
  const char* Name;
  std::string Db;
  int Position;
  std::string FileAfter;
  const char* MemoAfter;
};

// Deleting moves to the sig before the deleted one, or to the new first sig when the first is
// deleted: from one, two, three, deleting "two" shows "one".
class DeleteTable : public SigEdit, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(DeleteTable, RemovesTheShownSigShowsTheNewCurrentAndKeepsTheCommandStates) {
  const DeleteRow& row = GetParam();
  Start(row.Db, row.Position);
  // A copy taken before the delete, to compare the command states with afterwards.
  const MainView before = state_.View;
  EXPECT_EQ(DeleteShown().Outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), row.FileAfter);
  EXPECT_EQ(state_.View.MemoText, row.MemoAfter);
  EXPECT_EQ(state_.Sigs.CurrentSig->Text, row.MemoAfter);
  // Fixed at 2, so every row must start with three sigs.
  EXPECT_EQ(state_.Sigs.SigCount, 2);
  // No SigDisplay: a navigation pair may stay enabled without a neighbour.
  EXPECT_EQ(state_.View.ButtonsEnabled, before.ButtonsEnabled);
  EXPECT_EQ(state_.View.MenusEnabled, before.MenusEnabled);
}

const std::string kThreeSigs = "one\0two\0three\0"s;

INSTANTIATE_TEST_SUITE_P(Positions, DeleteTable,
                         ::testing::Values(DeleteRow{"first", kThreeSigs, 0, "two\0three\0"s, "two"},
                                           DeleteRow{"middle", kThreeSigs, 1, "one\0three\0"s, "one"},
                                           DeleteRow{"last", kThreeSigs, 2, "one\0two\0"s, "two"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(SigEdit, DeletingTheOnlySigLeavesAnEmptyFileAndAFollowingAddMakesTheOnlySig) {
  Start("solo\0"s);
  DeleteShown();
  EXPECT_EQ(File(), "");
  // Checked apart from the bytes: the file must remain with no content, not be removed.
  EXPECT_TRUE(fs::exists(db_));
  EXPECT_EQ(state_.View.MemoText, "No sigs");
  EXPECT_EQ(state_.Sigs.FirstSig, nullptr);
  EXPECT_EQ(state_.Sigs.SigCount, 0);
  // Unlike a delete that leaves other sigs, emptying the list does change the command states.
  for (SigCommand c : {SigCommand::Delete, SigCommand::Choose, SigCommand::Random}) EXPECT_TRUE(PairOff(c));
  EXPECT_TRUE(ButtonOn(SigCommand::Add));
  EXPECT_TRUE(ButtonOn(SigCommand::CopyToClip));

  ASSERT_EQ(AddSig(state_, "again").Outcome, EditOutcome::Saved);
  EXPECT_EQ(File(), "again\0"s);
  EXPECT_EQ(state_.Sigs.SigCount, 1);
  EXPECT_EQ(state_.View.MemoText, "again");
  // The add must enable Delete again after the empty list had disabled it.
  EXPECT_TRUE(ButtonOn(SigCommand::Delete));
}

// With no sig there is nothing to ask about, and nothing changes.
TEST_F(SigEdit, NothingToDeleteWithoutASig) {
  // Runs before Start, so this covers a state that has never loaded a file; the second check
  // covers a loaded file without records.
  EXPECT_EQ(SigToDelete(state_), std::nullopt) << "no database loaded";
  Start("");
  const MainView before = state_.View;
  EXPECT_EQ(SigToDelete(state_), std::nullopt) << "an empty database";
  EXPECT_EQ(File(), "");
  EXPECT_EQ(state_.View.MemoText, before.MemoText);
}

}  // namespace
}  // namespace tessivo
