// Many writers at once, as scripts, cron jobs and mail programs start them:
// each change is made once, none is lost, and a writer that died holding the
// collection's lock does not block the next.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "cli_fixture.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_lock.h"

namespace tessivo::test {
namespace {

// How many writers start at once. Sanitized, two hundred in turn take far
// longer than the 20 s a writer waits for one holder; none gives up, as the
// wait starts anew each time the lock changes hands.
constexpr int kCrowd = 200;

class CliWriters : public CliTest {
 protected:
  void SetUp() override { WriteIni("N", "-"); }

  // Starts one run per argument list, all at once, and waits for them all.
  // Returns how many exited 0; the messages of the others go to the failure.
  int RunAtOnce(const std::vector<std::vector<std::string>>& runs) const {
    std::vector<int> pids;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::vector<std::string> args = runs[i];
      args.insert(args.begin(), {"--ini", ini_});
      pids.push_back(StartCli(args, dir_.path(), "/dev/null", dir_.file(".out-" + std::to_string(i))));
    }
    int succeeded = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
      if (WaitCli(pids[i]) == 0) {
        ++succeeded;
      } else {
        ADD_FAILURE() << "run " << i << ": " << ReadWholeFile(dir_.file(".out-" + std::to_string(i)));
      }
    }
    return succeeded;
  }

  std::vector<std::string> Sigs() const {
    SigList list;
    list.SDBFile = db_;
    LoadSigs(list);
    std::vector<std::string> texts;
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
    return texts;
  }
};

TEST_F(CliWriters, TwoHundredParallelAddsKeepAllTwoHundredAndAHundredParallelDeletesRemoveAHundred) {
  std::vector<std::vector<std::string>> adds;
  std::vector<std::string> expected;
  for (int i = 1; i <= kCrowd; ++i) {
    adds.push_back({"add", "sig " + std::to_string(i)});
    expected.push_back("sig " + std::to_string(i));
  }
  EXPECT_EQ(RunAtOnce(adds), kCrowd);
  std::vector<std::string> kept = Sigs();
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);

  const std::vector<std::string> before = Sigs();
  EXPECT_EQ(RunAtOnce(std::vector<std::vector<std::string>>(kCrowd / 2, {"delete", "1"})), kCrowd / 2);
  EXPECT_EQ(Sigs(), std::vector<std::string>(before.begin() + kCrowd / 2, before.end()))
      << "each removed the first then";
}

// Two names of one file in two folders, as a user links a collection into a
// synced folder: the writers through either name take turns.
TEST_F(CliWriters, AHundredParallelAddsThroughTwoHardLinksKeepAllHundred) {
  WriteSigs({});
  std::filesystem::create_directory(dir_.file("other"));
  const std::string link = dir_.file("other/linked.sdb");
  std::filesystem::create_hard_link(db_, link);
  std::vector<std::vector<std::string>> adds;
  for (int i = 1; i <= kCrowd / 4; ++i) {
    adds.push_back({"--db", db_, "add", "first name " + std::to_string(i)});
    adds.push_back({"--db", link, "add", "second name " + std::to_string(i)});
  }
  EXPECT_EQ(RunAtOnce(adds), static_cast<int>(adds.size()));
  EXPECT_EQ(Sigs().size(), adds.size());
  EXPECT_EQ(std::filesystem::hard_link_count(db_), 2u) << "still one file under both names";
}

// A name that once held the lock file, now a FIFO anyone may make in a shared
// folder, is none of the program's business; the collection itself as a FIFO
// is refused at once. Both are bounded: a hang is killed and fails the row.
TEST_F(CliWriters, AFifoBesideOrInPlaceOfTheCollectionNeverHangsAWriter) {
  struct Row {
    std::string Fifo;
    int Status;
    std::string Err;
  };
  for (const Row& row :
       {Row{dir_.file(".sigs.sdb.lock"), 0, ""}, Row{db_, 1, "tessivo-cli: " + db_ + ": Not a regular file\n"}}) {
    std::filesystem::remove(db_);
    WriteSigs({"one"});
    std::filesystem::remove(row.Fifo);
    ASSERT_EQ(::mkfifo(row.Fifo.c_str(), 0666), 0);
    const CliResult r = RunCliBounded({"--ini", ini_, "add", "two"}, dir_.path(), "/dev/null");
    EXPECT_EQ(r.Status, row.Status) << row.Fifo;
    EXPECT_EQ(r.Err, row.Err) << row.Fifo;
    std::filesystem::remove(row.Fifo);
  }
}

// A hard-linked collection is rewritten in place; killed at any moment of
// that, the writer leaves the old file or the new one: a list run while it
// works, and every reader after it (which completes what the killed one
// began, through either name), sees the one or the other.
TEST_F(CliWriters, SigkillsDuringAnInPlaceDeleteShowReadersTheOldFileOrTheNew) {
  std::string before;
  for (int i = 0; i < 1000; ++i) AppendSigsDBRecord(before, "sig " + std::to_string(i) + std::string(200, 'x'));
  const std::string after = before.substr(before.find('\0') + 1);
  WriteBytes(db_, before);
  std::filesystem::create_directory(dir_.file("other"));
  const std::string link = dir_.file("other/linked.sdb");
  std::filesystem::create_hard_link(db_, link);
  const auto listed = [&](const std::string& out) {
    return WaitCli(StartCli({"--ini", ini_, "--db", link, "list"}, dir_.path(), "/dev/null", out));
  };
  ASSERT_EQ(listed(dir_.file(".old-list")), 0);
  const std::string oldList = ReadWholeFile(dir_.file(".old-list"));

  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitCli(StartCli({"--ini", ini_, "delete", "1"}, dir_.path(), "/dev/null", dir_.file(".out"))), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_EQ(ReadWholeFile(db_), after);
  ASSERT_EQ(listed(dir_.file(".new-list")), 0);
  const std::string newList = ReadWholeFile(dir_.file(".new-list"));

  int olds = 0, news = 0, others = 0, listsSeen = 0;
  for (int i = 0; i < 200; ++i) {
    WriteBytes(db_, before);  // in place: the hard link stays
    const int pid = StartCli({"--ini", ini_, "delete", "1"}, dir_.path(), "/dev/null", dir_.file(".out"));
    const int reader = StartCli({"--ini", ini_, "--db", link, "list"}, dir_.path(), "/dev/null", dir_.file(".list"));
    std::this_thread::sleep_for(span * (i % 50) / 40);
    ::kill(pid, SIGKILL);
    WaitCli(pid);
    if (WaitCli(reader) == 0) {
      const std::string list = ReadWholeFile(dir_.file(".list"));
      EXPECT_TRUE(list == oldList || list == newList) << "kill " << i << ": the list run saw a mix";
      ++listsSeen;
    }
    const std::string now = ReadWholeFile(i % 2 == 0 ? db_ : link);
    (now == before ? olds : now == after ? news : others)++;
  }
  EXPECT_EQ(others, 0) << "files neither old nor new";
  EXPECT_EQ(listsSeen, 200) << "every list run ended well";
  EXPECT_EQ(std::filesystem::hard_link_count(db_), 2u);
  std::cout << "200 kills: " << olds << " old, " << news << " new, " << others << " neither\n";
}

// Forks a process that takes the collection's lock and waits; returns its id
// once it holds the lock.
pid_t HoldLockInAnotherProcess(const std::string& db) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    const SigsDBLock lock(db);
    [[maybe_unused]] ssize_t n = ::write(ready[1], "!", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  [[maybe_unused]] ssize_t n = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  return pid;
}

TEST_F(CliWriters, AHolderKilledWithSigkillDoesNotBlockTheNextWriter) {
  WriteSigs({"one"});
  const pid_t holder = HoldLockInAnotherProcess(db_);
  ASSERT_GT(holder, 0);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  const auto start = std::chrono::steady_clock::now();
  const CliResult r = Run({"add", "two"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, SigsDBLock::kDefaultWait / 2) << "it did not wait for the dead";
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"one", "two"}));
}

// A waiter that gives up leaves its blocked wait behind; once the holder is
// gone that lets go of the lock again, so the next writer gets it.
TEST_F(CliWriters, AWaiterGivesUpAtItsDeadlineAndLeavesTheLockFree) {
  WriteSigs({"one"});
  const pid_t holder = HoldLockInAnotherProcess(db_);
  ASSERT_GT(holder, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(SigsDBLock(db_, std::chrono::milliseconds(200)), SigsDBLockBusy);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_NO_THROW(SigsDBLock(db_, std::chrono::seconds(5)));
  const CliResult r = Run({"add", "two"});
  EXPECT_EQ(r.Status, 0) << r.Err;
}

// Writers that hand the lock on to one another, each saving as a writer
// does, for five times the wait: the waiter's wait starts anew at each save,
// so it outlasts them all and then takes the lock. A save replaces the file
// by rename (the waiter wakes on the old file and finds a new one), or
// rewrites it in place (the file's change time says it moved on).
TEST_F(CliWriters, AWaiterBehindWritersThatHandTheLockOnNeverGivesUp) {
  const auto wait = std::chrono::milliseconds(1000);
  const auto step = wait / 4;
  for (const bool byRename : {true, false}) {
    WriteSigs({"one"});
    const auto lockPath = [this] {
      const int fd = ::open(db_.c_str(), O_RDONLY | O_CLOEXEC);
      EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the next writer takes the new file's lock at once";
      return fd;
    };
    std::atomic<bool> holding{false};
    std::thread writers([&] {
      int held = lockPath();
      holding = true;
      for (int save = 0; save < 5; ++save) {
        std::this_thread::sleep_for(step);
        if (byRename) {
          WriteBytes(dir_.file(".next"), SigsDBOf({"one", std::to_string(save)}));
          std::filesystem::rename(dir_.file(".next"), db_);
          const int next = lockPath();
          ::close(held);
          held = next;
        } else {
          WriteBytes(db_, SigsDBOf({"one", std::to_string(save)}));
        }
      }
      std::this_thread::sleep_for(step);
      ::close(held);
    });
    while (!holding) std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(SigsDBLock(db_, wait)) << (byRename ? "by rename" : "in place");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5 * step) << "it waited for the last of them";
    writers.join();
  }
}

TEST_F(CliWriters, AWriterWaitsForALiveHolderAndThenMakesItsChange) {
  WriteSigs({"one"});
  std::optional<SigsDBLock> held(std::in_place, db_);
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.reset();
  });
  const CliResult r = Run({"delete", "1"});
  release.join();
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), "");
}

}  // namespace
}  // namespace tessivo::test
