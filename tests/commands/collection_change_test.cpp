// The one transaction every change of the collection runs through: what the
// edit's way is told and when, the version remembered, and the rule for a
// collection that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/collection_change.h"
#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "core/sig_sync.h"
#include "platform/file_io.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// A way to the file as a streaming editor would plug in: it holds no list
// and writes the file itself.
class RecordingWay final : public EditWay {
 public:
  RecordingWay(bool adds, bool holdsList, std::optional<std::string> writes)
      : adds_(adds), holdsList_(holdsList), writes_(std::move(writes)) {}
  bool Adds() const override { return adds_; }
  bool HoldsList() const override { return holdsList_; }
  EditApplied Apply(const std::string& path, bool changed, const SigsDBVersion& now) override {
    ++Calls;
    SawChanged = changed;
    SawExisting = now.Exists;
    // The lock is held: no other writer gets it, not even at once.
    try {
      const SigsDBLock other(path, std::chrono::milliseconds(0));
      LockHeld = false;
    } catch (const AppError&) {
      LockHeld = true;
    }
    if (!writes_) return {};
    WriteFileAtomically(path, *writes_);
    EditApplied applied;
    applied.Saved = true;
    applied.Written = ReadSigsDBVersion(path);
    return applied;
  }

  int Calls = 0;
  bool SawChanged = false;
  bool SawExisting = false;
  bool LockHeld = false;

 private:
  bool adds_;
  bool holdsList_;
  std::optional<std::string> writes_;  // none: the edit finds nothing to do
};

class CollectionChange : public ::testing::Test {
 protected:
  void Load(std::string_view bytes) {
    test::WriteBytes(db_, bytes);
    state_.Settings.SigsDBFile = db_;
    state_.Sigs.SDBFile = db_;
    LoadSharedSigs(state_);
    SigDisplay(state_);
  }
  ChangeResult Change(RecordingWay& way) {
    return ChangeCollection(db_, std::chrono::milliseconds(0), state_.SigsVersion, way);
  }

  test::TempDir dir_;
  const std::string db_ = dir_.file("db.sdb");
  SharedState state_;
};

TEST_F(CollectionChange, TheWayRunsUnderTheLockAndIsToldWhetherAnotherWriterChangedTheFile) {
  Load("a\0b\0"s);
  RecordingWay untouched(true, true, "a\0b\0c\0"s);
  EXPECT_TRUE(Change(untouched).Saved);
  EXPECT_TRUE(untouched.LockHeld);
  EXPECT_FALSE(untouched.SawChanged) << "the file is the version the load saw";
  EXPECT_EQ(state_.SigsVersion, ReadSigsDBVersion(db_)) << "the version written is remembered";

  RecordingWay afterOwnSave(true, true, "a\0b\0c\0d\0"s);
  Change(afterOwnSave);
  EXPECT_FALSE(afterOwnSave.SawChanged) << "a writer knows the file it saved";

  WriteFileAtomically(db_, "x\0"s);  // another writer
  RecordingWay afterOther(true, true, std::nullopt);
  const SigsDBVersion before = state_.SigsVersion;
  const ChangeResult nothing = Change(afterOther);
  EXPECT_TRUE(afterOther.SawChanged);
  EXPECT_FALSE(nothing.Saved);
  EXPECT_EQ(state_.SigsVersion, before) << "nothing saved, nothing remembered";
  EXPECT_EQ(test::ReadBytes(db_), "x\0"s);
}

// Only an add from nothing held starts a collection that is not there; the
// others find "File not found" and the way is never run.
TEST_F(CollectionChange, AMissingCollectionIsStartedOnlyByAnAddFromNothingHeld) {
  struct Row {
    bool Adds;
    bool HoldsList;
    bool Starts;
  };
  for (const Row& row :
       {Row{true, false, true}, Row{true, true, false}, Row{false, false, false}, Row{false, true, false}}) {
    SCOPED_TRACE(std::string(row.Adds ? "add" : "delete") + (row.HoldsList ? ", list held" : ", nothing held"));
    std::filesystem::remove(db_);
    RecordingWay way(row.Adds, row.HoldsList, "new\0"s);
    SigsDBVersion seen;
    if (row.Starts) {
      EXPECT_TRUE(ChangeCollection(db_, std::chrono::milliseconds(0), seen, way).Saved);
      EXPECT_FALSE(way.SawExisting);
      EXPECT_EQ(test::ReadBytes(db_), "new\0"s);
    } else {
      try {
        ChangeCollection(db_, std::chrono::milliseconds(0), seen, way);
        ADD_FAILURE() << "a missing collection is reported";
      } catch (const IOError& e) {
        EXPECT_EQ(e.code(), iocode::FileNotFound);
        EXPECT_EQ(e.path(), db_);
      }
      EXPECT_EQ(way.Calls, 0);
      EXPECT_FALSE(test::Exists(db_));
    }
  }
}

// The window's list, when another program removed its file, is not written
// back: the file stays gone and the list as it was.
TEST_F(CollectionChange, TheWindowsAddAndDeleteOfARemovedFileChangeNothing) {
  Load("a\0b\0"s);
  std::filesystem::remove(db_);
  EXPECT_THROW(AddSig(state_, "new"), IOError);
  const std::optional<SigPlace> asked = SigToDelete(state_);
  ASSERT_TRUE(asked);
  EXPECT_THROW(DeleteSig(state_, *asked), IOError);
  EXPECT_FALSE(test::Exists(db_));
  EXPECT_EQ(state_.Sigs.SigCount, 2);
}

// The version a save remembers is the one the next look finds, so the
// window's own save is never taken for another writer's change, also with
// data after a Ctrl-Z written back behind the sigs.
TEST_F(CollectionChange, TheVersionRememberedAfterASaveIsTheFilesOwn) {
  for (const std::string& bytes : {""s, "a\0b\0"s, "a\0\x1atail"s}) {
    Load(bytes);
    ASSERT_EQ(AddSig(state_, "new").Outcome, EditOutcome::Saved);
    EXPECT_EQ(state_.SigsVersion, ReadSigsDBVersion(db_));
    EXPECT_FALSE(FollowDiskChanges(state_));
    const FindSig added = [](SigList& sigs) {
      TSigRecord* r = sigs.FirstSig.get();
      while (r->Text != "new") r = r->Next.get();
      return r;
    };
    ASSERT_EQ(DeleteSig(state_, ListHeld::BetweenChanges, added).Outcome, EditOutcome::Saved);
    EXPECT_EQ(state_.SigsVersion, ReadSigsDBVersion(db_));
    EXPECT_EQ(test::ReadBytes(db_), bytes);
  }
}

// Stores text as a new sig after the record that after finds, as an import does.
EditResult InsertSig(SharedState& state, std::string_view text, ListHeld held, const FindSig& after) {
  const ListEdit insert = [&](SharedState& st, bool) {
    if (TSigRecord* record = after(st.Sigs)) st.Sigs.CurrentSig = record;
    InsertAfterCurrent(st.Sigs, text);
    return true;
  };
  return EditResultOf(ChangeSharedSigs(state, true, held, insert));
}

// tessivo-cli holds nothing between runs: each change reads the collection
// for itself, and a delete is found by number in the file as it is now.
TEST_F(CollectionChange, AChangeFromNothingHeldReadsTheFileItChanges) {
  test::WriteBytes(db_, "a\0b\0c\0"s);
  const auto fresh = [this] {
    auto held = std::make_unique<SharedState>();
    held->Sigs.SDBFile = db_;
    return held;
  };
  const auto second = [](SigList& sigs) { return sigs.FirstSig->Next.get(); };
  EXPECT_EQ(DeleteSig(*fresh(), ListHeld::ForThisChangeOnly, second).Outcome, EditOutcome::Saved);
  EXPECT_EQ(test::ReadBytes(db_), "a\0c\0"s);
  EXPECT_EQ(InsertSig(*fresh(), "new", ListHeld::ForThisChangeOnly, second).Outcome, EditOutcome::Saved);
  EXPECT_EQ(test::ReadBytes(db_), "a\0c\0new\0"s);
  EXPECT_EQ(DeleteSig(*fresh(), ListHeld::ForThisChangeOnly, [](SigList&) { return nullptr; }).Outcome,
            EditOutcome::AlreadyDeleted);
  EXPECT_EQ(test::ReadBytes(db_), "a\0c\0new\0"s);
}

// A sync program renaming its version in while the window's change is made:
// the save writes nothing over it, and the change is made again on that
// version, under that file's lock; one that never stops gets a clear refusal,
// its last version left in place.
TEST_F(CollectionChange, AVersionRenamedInMeanwhileIsNeverWrittenOverButChangedInTurn) {
  for (const int replacements : {1, kChangeAttempts}) {
    Load("a\0b\0"s);
    int edits = 0;
    const auto renameIn = [&](SharedState& shared, bool) {
      if (edits++ < replacements) {
        test::WriteBytes(dir_.file("engine.tmp"), "a\0b\0theirs"s + std::to_string(edits) + "\0"s);
        std::filesystem::rename(dir_.file("engine.tmp"), db_);
      }
      shared.Sigs.CurrentSig = LastSig(shared.Sigs);
      InsertAfterCurrent(shared.Sigs, "mine");
      return true;
    };
    if (replacements < kChangeAttempts) {
      EXPECT_TRUE(ChangeSharedSigs(state_, true, ListHeld::BetweenChanges, renameIn).Saved);
      EXPECT_EQ(test::ReadBytes(db_), "a\0b\0theirs1\0mine\0"s);
      EXPECT_EQ(edits, 2);
      EXPECT_EQ(state_.SigsVersion, ReadSigsDBVersion(db_));
    } else {
      try {
        ChangeSharedSigs(state_, true, ListHeld::BetweenChanges, renameIn);
        ADD_FAILURE() << "a file replaced at every attempt must be refused";
      } catch (const IOError& e) {
        EXPECT_EQ(e.code(), iocode::ReplacedMeanwhile);
      }
      EXPECT_EQ(test::ReadBytes(db_), "a\0b\0theirs"s + std::to_string(kChangeAttempts) + "\0"s);
      EXPECT_EQ(edits, kChangeAttempts);
    }
  }
}

}  // namespace
}  // namespace tessivo
