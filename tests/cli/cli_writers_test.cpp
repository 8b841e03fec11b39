// Many writers at once, as scripts, cron jobs and mail programs start them:
// each change is made once, none is lost, and a writer that died holding the
// collection's lock does not block the next.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "cli_fixture.h"
#include "store/sdb_lock.h"
#include "store/sig_list.h"

namespace tessivo::test {
namespace {

class CliWriters : public CliTest {
 protected:
  void SetUp() override { WriteIni("N", "-"); }

  // Starts one run per argument list, all at once, and waits for them all.
  // Returns how many exited 0; the messages of the others go to the failure.
  int RunAtOnce(const std::vector<std::vector<std::string>>& runs) const {
    std::vector<int> pids;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::vector<std::string> args = runs[i];
      args.insert(args.begin(), {"--ini", ini});
      pids.push_back(StartCli(args, dir.path(), "/dev/null", dir.file(".out-" + std::to_string(i))));
    }
    int succeeded = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
      if (WaitCli(pids[i]) == 0) {
        ++succeeded;
      } else {
        ADD_FAILURE() << "run " << i << ": " << ReadWholeFile(dir.file(".out-" + std::to_string(i)));
      }
    }
    return succeeded;
  }

  std::vector<std::string> Sigs() const {
    SigList list;
    list.SDBFile = db;
    LoadSigs(list);
    std::vector<std::string> texts;
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
    return texts;
  }
};

TEST_F(CliWriters, TwoHundredParallelAddsKeepAllTwoHundredAndAHundredParallelDeletesRemoveAHundred) {
  std::vector<std::vector<std::string>> adds;
  std::vector<std::string> expected;
  for (int i = 1; i <= 200; ++i) {
    adds.push_back({"add", "sig " + std::to_string(i)});
    expected.push_back("sig " + std::to_string(i));
  }
  EXPECT_EQ(RunAtOnce(adds), 200);
  std::vector<std::string> kept = Sigs();
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);

  const std::vector<std::string> before = Sigs();
  EXPECT_EQ(RunAtOnce(std::vector<std::vector<std::string>>(100, {"delete", "1"})), 100);
  EXPECT_EQ(Sigs(), std::vector<std::string>(before.begin() + 100, before.end())) << "each removed the first then";
}

// Forks a process that takes the collection's lock and waits; returns its id
// once it holds the lock.
pid_t HoldLockInAnotherProcess(const std::string& db) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    const SdbLock lock(db);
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
  const pid_t holder = HoldLockInAnotherProcess(db);
  ASSERT_GT(holder, 0);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  const auto start = std::chrono::steady_clock::now();
  const CliResult r = Run({"add", "two"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, SdbLock::kDefaultWait / 2) << "it did not wait for the dead";
  EXPECT_EQ(ReadWholeFile(db), SdbOf({"one", "two"}));
  EXPECT_TRUE(Exists(SdbLockPath(db))) << "the lock file stays: removing it could let two writers in";
}

TEST_F(CliWriters, AWriterWaitsForALiveHolderAndThenMakesItsChange) {
  WriteSigs({"one"});
  std::optional<SdbLock> held(std::in_place, db);
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.reset();
  });
  const CliResult r = Run({"delete", "1"});
  release.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(db), "");
}

}  // namespace
}  // namespace tessivo::test
