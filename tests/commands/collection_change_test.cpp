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
    ++calls;
    sawChanged = changed;
    sawExisting = now.exists;
    // The lock is held: no other writer gets it, not even at once.
    try {
      const SigsDBLock other(path, std::chrono::milliseconds(0));
      lockHeld = false;
    } catch (const AppError&) {
      lockHeld = true;
    }
    if (!writes_) return {};
    WriteFileAtomically(path, *writes_);
    EditApplied applied;
    applied.saved = true;
    applied.written = ReadSigsDBVersion(path);
    return applied;
  }

  int calls = 0;
  bool sawChanged = false;
  bool sawExisting = false;
  bool lockHeld = false;

 private:
  bool adds_;
  bool holdsList_;
  std::optional<std::string> writes_;  // none: the edit finds nothing to do
};

class CollectionChange : public ::testing::Test {
 protected:
  void Load(std::string_view bytes) {
    test::WriteBytes(db, bytes);
    state.settings.SigsDBFile = db;
    state.sigs.SDBFile = db;
    LoadSharedSigs(state);
    SigDisplay(state);
  }
  ChangeResult Change(RecordingWay& way) {
    return ChangeCollection(db, std::chrono::milliseconds(0), state.sigsVersion, way);
  }

  test::TempDir dir;
  const std::string db = dir.file("db.sdb");
  SharedState state;
};

TEST_F(CollectionChange, TheWayRunsUnderTheLockAndIsToldWhetherAnotherWriterChangedTheFile) {
  Load("a\0b\0"s);
  RecordingWay untouched(true, true, "a\0b\0c\0"s);
  EXPECT_TRUE(Change(untouched).saved);
  EXPECT_TRUE(untouched.lockHeld);
  EXPECT_FALSE(untouched.sawChanged) << "the file is the version the load saw";
  EXPECT_EQ(state.sigsVersion, ReadSigsDBVersion(db)) << "the version written is remembered";

  RecordingWay afterOwnSave(true, true, "a\0b\0c\0d\0"s);
  Change(afterOwnSave);
  EXPECT_FALSE(afterOwnSave.sawChanged) << "a writer knows the file it saved";

  WriteFileAtomically(db, "x\0"s);  // another writer
  RecordingWay afterOther(true, true, std::nullopt);
  const SigsDBVersion before = state.sigsVersion;
  const ChangeResult nothing = Change(afterOther);
  EXPECT_TRUE(afterOther.sawChanged);
  EXPECT_FALSE(nothing.saved);
  EXPECT_EQ(state.sigsVersion, before) << "nothing saved, nothing remembered";
  EXPECT_EQ(test::ReadBytes(db), "x\0"s);
}

// Only an add from nothing held starts a collection that is not there; the
// others find "File not found" and the way is never run.
TEST_F(CollectionChange, AMissingCollectionIsStartedOnlyByAnAddFromNothingHeld) {
  struct Row {
    bool adds;
    bool holdsList;
    bool starts;
  };
  for (const Row& row :
       {Row{true, false, true}, Row{true, true, false}, Row{false, false, false}, Row{false, true, false}}) {
    SCOPED_TRACE(std::string(row.adds ? "add" : "delete") + (row.holdsList ? ", list held" : ", nothing held"));
    std::filesystem::remove(db);
    RecordingWay way(row.adds, row.holdsList, "new\0"s);
    SigsDBVersion seen;
    if (row.starts) {
      EXPECT_TRUE(ChangeCollection(db, std::chrono::milliseconds(0), seen, way).saved);
      EXPECT_FALSE(way.sawExisting);
      EXPECT_EQ(test::ReadBytes(db), "new\0"s);
    } else {
      try {
        ChangeCollection(db, std::chrono::milliseconds(0), seen, way);
        ADD_FAILURE() << "a missing collection is reported";
      } catch (const IOError& e) {
        EXPECT_EQ(e.code(), iocode::FileNotFound);
        EXPECT_EQ(e.path(), db);
      }
      EXPECT_EQ(way.calls, 0);
      EXPECT_FALSE(test::Exists(db));
    }
  }
}

// The window's list, when another program removed its file, is not written
// back: the file stays gone and the list as it was.
TEST_F(CollectionChange, TheWindowsAddAndDeleteOfARemovedFileChangeNothing) {
  Load("a\0b\0"s);
  std::filesystem::remove(db);
  EXPECT_THROW(AddSig(state, "new"), IOError);
  const std::optional<SigPlace> asked = SigToDelete(state);
  ASSERT_TRUE(asked);
  EXPECT_THROW(DeleteSig(state, *asked), IOError);
  EXPECT_FALSE(test::Exists(db));
  EXPECT_EQ(state.sigs.SigCount, 2);
}

// The version a save remembers is the one the next look finds, so the
// window's own save is never taken for another writer's change, also with
// data after a Ctrl-Z written back behind the sigs.
TEST_F(CollectionChange, TheVersionRememberedAfterASaveIsTheFilesOwn) {
  for (const std::string& bytes : {""s, "a\0b\0"s, "a\0\x1atail"s}) {
    Load(bytes);
    ASSERT_EQ(AddSig(state, "new").outcome, EditOutcome::Saved);
    EXPECT_EQ(state.sigsVersion, ReadSigsDBVersion(db));
    EXPECT_FALSE(FollowDiskChanges(state));
    const FindSig added = [](SigList& sigs) {
      TSigRecord* r = sigs.FirstSig.get();
      while (r->Text != "new") r = r->Next.get();
      return r;
    };
    ASSERT_EQ(DeleteSig(state, ListHeld::BetweenChanges, added).outcome, EditOutcome::Saved);
    EXPECT_EQ(state.sigsVersion, ReadSigsDBVersion(db));
    EXPECT_EQ(test::ReadBytes(db), bytes);
  }
}

// Stores text as a new sig after the record that after finds, as an import does.
EditResult InsertSig(SharedState& state, std::string_view text, ListHeld held, const FindSig& after) {
  const ListEdit insert = [&](SharedState& st, bool) {
    if (TSigRecord* record = after(st.sigs)) st.sigs.CurrentSig = record;
    InsertAfterCurrent(st.sigs, text);
    return true;
  };
  return EditResultOf(ChangeSharedSigs(state, true, held, insert));
}

// tessivo-cli holds nothing between runs: each change reads the collection
// for itself, and a delete is found by number in the file as it is now.
TEST_F(CollectionChange, AChangeFromNothingHeldReadsTheFileItChanges) {
  test::WriteBytes(db, "a\0b\0c\0"s);
  const auto fresh = [this] {
    auto held = std::make_unique<SharedState>();
    held->sigs.SDBFile = db;
    return held;
  };
  const auto second = [](SigList& sigs) { return sigs.FirstSig->Next.get(); };
  EXPECT_EQ(DeleteSig(*fresh(), ListHeld::ForThisChangeOnly, second).outcome, EditOutcome::Saved);
  EXPECT_EQ(test::ReadBytes(db), "a\0c\0"s);
  EXPECT_EQ(InsertSig(*fresh(), "new", ListHeld::ForThisChangeOnly, second).outcome, EditOutcome::Saved);
  EXPECT_EQ(test::ReadBytes(db), "a\0c\0new\0"s);
  EXPECT_EQ(DeleteSig(*fresh(), ListHeld::ForThisChangeOnly, [](SigList&) { return nullptr; }).outcome,
            EditOutcome::AlreadyDeleted);
  EXPECT_EQ(test::ReadBytes(db), "a\0c\0new\0"s);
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
        test::WriteBytes(dir.file("engine.tmp"), "a\0b\0theirs"s + std::to_string(edits) + "\0"s);
        std::filesystem::rename(dir.file("engine.tmp"), db);
      }
      shared.sigs.CurrentSig = LastSig(shared.sigs);
      InsertAfterCurrent(shared.sigs, "mine");
      return true;
    };
    if (replacements < kChangeAttempts) {
      EXPECT_TRUE(ChangeSharedSigs(state, true, ListHeld::BetweenChanges, renameIn).saved);
      EXPECT_EQ(test::ReadBytes(db), "a\0b\0theirs1\0mine\0"s);
      EXPECT_EQ(edits, 2);
      EXPECT_EQ(state.sigsVersion, ReadSigsDBVersion(db));
    } else {
      try {
        ChangeSharedSigs(state, true, ListHeld::BetweenChanges, renameIn);
        ADD_FAILURE() << "a file replaced at every attempt must be refused";
      } catch (const IOError& e) {
        EXPECT_EQ(e.code(), iocode::ReplacedMeanwhile);
      }
      EXPECT_EQ(test::ReadBytes(db), "a\0b\0theirs"s + std::to_string(kChangeAttempts) + "\0"s);
      EXPECT_EQ(edits, kChangeAttempts);
    }
  }
}

}  // namespace
}  // namespace tessivo
