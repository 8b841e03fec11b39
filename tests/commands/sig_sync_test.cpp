// Two writers, one collection: the window's list is loaded, another writer
// (tessivo-cli, a second window, a sync tool) changes the file, then the
// window adds or deletes. The file must hold every edit exactly once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blocked_folder.h"
#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "core/sig_sync.h"
#include "platform/io_error.h"
#include "store/sigsdb_format.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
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

// The other writer: a change made the way tessivo-cli makes it.
void ChangeAsAnotherWriter(const std::string& db, const std::function<void(Texts&)>& change) {
  const SigsDBLock lock(db);
  SigList list;
  list.SDBFile = db;
  LoadSigs(list);
  Texts texts = TextsOf(list);
  change(texts);
  WriteFileAtomically(db, SigsDBOf(texts));
}

// A tool that rewrites the file in place, same size, and puts the old
// modification time back: only the bytes tell the change.
void RewriteInPlaceUnseen(const std::string& db, const std::string& bytes) {
  struct stat before {};
  ASSERT_EQ(::stat(db.c_str(), &before), 0);
  ASSERT_EQ(static_cast<std::size_t>(before.st_size), bytes.size());
  std::ofstream(db, std::ios::binary | std::ios::in | std::ios::out) << bytes;
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, db.c_str(), times, 0), 0);
}

class TwoWriters : public ::testing::Test {
 protected:
  void Open(const Texts& texts, std::size_t shown) {
    test::WriteBytes(db_, SigsDBOf(texts));
    st_->Settings.SigsDBFile = db_;
    st_->Sigs.SDBFile = db_;
    LoadSharedSigs(*st_);
    SigDisplay(*st_);
    for (std::size_t i = 0; i < shown; ++i) GoNext(*st_);
  }
  Texts OnDisk() const {
    SigList list;
    list.SDBFile = db_;
    LoadSigs(list);
    return TextsOf(list);
  }
  // What the window holds and shows is what the file holds.
  void ExpectWindowFollowsTheFile() const {
    EXPECT_EQ(TextsOf(st_->Sigs), OnDisk());
    EXPECT_EQ(st_->Sigs.SigCount, static_cast<std::int32_t>(OnDisk().size()));
    if (st_->Sigs.FirstSig) {
      const Texts texts = OnDisk();
      EXPECT_NE(std::find(texts.begin(), texts.end(), st_->View.MemoText), texts.end()) << st_->View.MemoText;
    }
  }

  test::TempDir dir_;
  const std::string db_ = dir_.file("db.sdb");
  // Fresh for every interleaving.
  void Reset() { st_ = std::make_unique<SharedState>(); }
  std::unique_ptr<SharedState> st_ = std::make_unique<SharedState>();
};

// Every interleaving of one outside change with one edit of the window, on a
// collection of four distinct sigs and each sig shown in turn: the outside
// change (an add at each place, a delete of each sig, a rewrite in place that
// only the hash sees) and the window's Add or Delete both end up in the file,
// once, and no other sig is lost or comes back.
TEST_F(TwoWriters, EveryEditOfBothWritersIsInTheFileExactlyOnce) {
  const Texts start = {"a", "b", "c", "d"};
  struct Outside {
    std::string Name;
    std::function<void(const std::string&)> Apply;
    std::string Added;    // a sig the change adds, or ""
    std::string Removed;  // a sig the change removes, or ""
  };
  std::vector<Outside> outside;
  outside.push_back({"nothing", [](const std::string&) {}, "", ""});
  for (std::size_t at = 0; at <= start.size(); ++at) {
    outside.push_back({"add at " + std::to_string(at),
                       [at](const std::string& file) {
                         ChangeAsAnotherWriter(file,
                                               [at](Texts& t) { t.insert(t.begin() + static_cast<long>(at), "x"); });
                       },
                       "x", ""});
  }
  for (std::size_t at = 0; at < start.size(); ++at) {
    outside.push_back({"delete " + start[at],
                       [at](const std::string& file) {
                         ChangeAsAnotherWriter(file, [at](Texts& t) { t.erase(t.begin() + static_cast<long>(at)); });
                       },
                       "", start[at]});
  }
  for (std::size_t at = 0; at < start.size(); ++at) {
    Texts rewritten = start;
    rewritten[at] = "Q";  // same length: same size, and the old time put back
    outside.push_back({"rewrite " + start[at] + " in place",
                       [rewritten](const std::string& file) { RewriteInPlaceUnseen(file, SigsDBOf(rewritten)); }, "Q",
                       start[at]});
  }

  int tried = 0;
  for (const Outside& change : outside) {
    for (std::size_t shown = 0; shown < start.size(); ++shown) {
      for (bool add : {true, false}) {
        SCOPED_TRACE(change.Name + ", window shows " + start[shown] + (add ? ", adds" : ", deletes"));
        Reset();
        Open(start, shown);
        const std::optional<SigPlace> asked = SigToDelete(*st_);  // before the change, as the box is
        change.Apply(db_);
        const EditResult result = add ? AddSig(*st_, "w") : DeleteSig(*st_, *asked);
        if (add) {
          ASSERT_EQ(result.Outcome, EditOutcome::Saved);
        }
        ++tried;

        const Texts disk = OnDisk();
        const auto count = [&disk](const std::string& t) { return std::count(disk.begin(), disk.end(), t); };
        const bool windowsSigGone = change.Removed == start[shown];
        for (const std::string& t : start) {
          const bool removed = t == change.Removed || (!add && t == start[shown]);
          EXPECT_EQ(count(t), removed ? 0 : 1) << t;
        }
        if (!change.Added.empty()) {
          EXPECT_EQ(count(change.Added), 1) << change.Added;
        }
        EXPECT_EQ(count("w"), add ? 1 : 0);
        EXPECT_EQ(disk.size(), start.size() + (change.Added.empty() ? 0 : 1) - (change.Removed.empty() ? 0 : 1) +
                                   (add ? 1 : 0) - (!add && !windowsSigGone ? 1 : 0));
        if (add) {
          // After the sig the user was looking at, or last when another writer removed it.
          const auto w = std::find(disk.begin(), disk.end(), "w");
          if (windowsSigGone) {
            EXPECT_EQ(w, disk.end() - 1);
          } else {
            ASSERT_NE(w, disk.begin());
            EXPECT_EQ(*(w - 1), start[shown]);
          }
        }
        EXPECT_EQ(result.Outcome == EditOutcome::AlreadyDeleted, !add && windowsSigGone);
        ExpectWindowFollowsTheFile();
      }
    }
  }
  EXPECT_EQ(tried, 112);
}

// The other writer acts while the confirmation box is open, as a user who
// waits before answering lets it.
TEST_F(TwoWriters, DeleteAppliesToTheFileAsItIsWhenTheBoxIsAnswered) {
  Open({"b", "a", "b"}, 2);  // the second "b"
  const std::optional<SigPlace> asked = SigToDelete(*st_);
  ASSERT_TRUE(asked);
  ChangeAsAnotherWriter(db_, [](Texts& t) { t.erase(t.begin()); });  // removes the first "b"
  EXPECT_EQ(DeleteSig(*st_, *asked).Outcome, EditOutcome::Saved);
  EXPECT_EQ(OnDisk(), (Texts{"a"}));
  ExpectWindowFollowsTheFile();
}

// No writer waits for the user: the change returns what it found with the
// lock let go, and only then does the window show its box.
TEST_F(TwoWriters, TheAlreadyDeletedOutcomeComesWithTheLockLetGo) {
  Open({"a", "b"}, 1);
  const std::optional<SigPlace> asked = SigToDelete(*st_);
  ChangeAsAnotherWriter(db_, [](Texts& t) { t.pop_back(); });
  EXPECT_EQ(DeleteSig(*st_, *asked).Outcome, EditOutcome::AlreadyDeleted);
  EXPECT_NO_THROW(SigsDBLock(db_, std::chrono::milliseconds(0)));
  EXPECT_EQ(OnDisk(), (Texts{"a"}));
  ExpectWindowFollowsTheFile();
}

// Two copies of one text: which copy the user asked about is told by its
// place, not by its text alone.
TEST_F(TwoWriters, ACopyOfATextDeletedMeanwhileIsAlreadyDeletedNotAnotherCopy) {
  struct Row {
    const char* Name;
    std::function<void(Texts&)> Change;  // made while the box is open
    Texts Left;
    bool AlreadyDeleted;
  };
  const Row rows[] = {
      {"theAskedCopyDeleted", [](Texts& t) { t.pop_back(); }, {"b", "a"}, true},
      {"theOtherCopyDeleted", [](Texts& t) { t.erase(t.begin()); }, {"a"}, false},
      {"aSigAddedBeforeIt", [](Texts& t) { t.insert(t.begin() + 2, "new"); }, {"b", "a", "new"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Reset();
    Open({"b", "a", "b"}, 2);  // the second "b"
    const std::optional<SigPlace> asked = SigToDelete(*st_);
    ChangeAsAnotherWriter(db_, row.Change);  // while the box is open
    const EditResult result = DeleteSig(*st_, *asked);
    EXPECT_EQ(OnDisk(), row.Left);
    EXPECT_EQ(result.Outcome == EditOutcome::AlreadyDeleted, row.AlreadyDeleted);
    ExpectWindowFollowsTheFile();
  }
}

// The window keeps showing the very copy it showed, not the first equal one.
TEST_F(TwoWriters, TheShownCopyOfATextStaysShownWhenOthersChangeTheFile) {
  Open({"x", "y", "x", "z"}, 2);  // the second "x"
  ChangeAsAnotherWriter(db_, [](Texts& t) { t.insert(t.begin(), "new"); });
  ASSERT_TRUE(FollowDiskChanges(*st_));
  EXPECT_EQ(PlaceOf(st_->Sigs, st_->Sigs.CurrentSig).Position, 3u);
}

TEST_F(TwoWriters, TheWindowFollowsOutsideChangesKeepingTheShownSig) {
  struct Row {
    const char* Name;
    std::function<void(const std::string&)> Change;
    bool Reloads;
    const char* Shown;
  };
  const Row rows[] = {
      {"unchanged", [](const std::string&) {}, false, "c"},
      {"addedBefore",
       [](const std::string& file) { ChangeAsAnotherWriter(file, [](Texts& t) { t.insert(t.begin(), "x"); }); }, true,
       "c"},
      {"shownDeletedShowsTheFirst",
       [](const std::string& file) { ChangeAsAnotherWriter(file, [](Texts& t) { t.erase(t.begin() + 2); }); }, true,
       "a"},
      {"goneForTheMomentIsWaitedFor", [](const std::string& file) { std::filesystem::remove(file); }, false, "c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Reset();
    Open({"a", "b", "c", "d"}, 2);
    row.Change(db_);
    EXPECT_EQ(FollowDiskChanges(*st_), row.Reloads);
    EXPECT_EQ(st_->View.MemoText, row.Shown);
    EXPECT_EQ(st_->Sigs.CurrentSig->Text, row.Shown);
    if (test::Exists(db_)) ExpectWindowFollowsTheFile();
  }
}

TEST_F(TwoWriters, AWriterWaitsForTheLockAndThenGivesUpWithAClearError) {
  Open({"a"}, 0);
  const SigsDBLock held(db_);
  try {
    const SigsDBLock second(db_, std::chrono::milliseconds(100));
    ADD_FAILURE() << "the lock is held";
  } catch (const AppError& e) {
    EXPECT_NE(std::string(e.what()).find(db_ + " is being changed by another program"), std::string::npos) << e.what();
  }
  EXPECT_EQ(test::ReadBytes(db_), "a\0"s);
}

// The lock is the file's own: a symlink, and a hard link in another folder,
// meet the lock taken through the first name, and no file of ours is left
// beside the collection (a sync tool would carry it to every machine). A
// collection yet to be made is locked through its folder.
TEST_F(TwoWriters, EveryNameOfTheFileMeetsOneLockAndNoFileOfOursIsLeftBeside) {
  Open({"a"}, 0);
  std::filesystem::create_directory(dir_.file("other"));
  std::filesystem::create_hard_link(db_, dir_.file("other/hard.sdb"));
  std::filesystem::create_symlink(db_, dir_.file("link.sdb"));
  const std::string fresh = dir_.file("fresh.sdb");
  for (const std::string& name : {db_, dir_.file("other/hard.sdb"), dir_.file("link.sdb"), fresh}) {
    const std::string first = name == fresh ? fresh : db_;
    const SigsDBLock held(first);
    EXPECT_THROW(SigsDBLock(name, std::chrono::milliseconds(0)), AppError) << name;
  }
  { const SigsDBLock after(dir_.file("other/hard.sdb"), std::chrono::milliseconds(0)); }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Texts{"db.sdb", "link.sdb", "other"}));
}

}  // namespace
}  // namespace tessivo
