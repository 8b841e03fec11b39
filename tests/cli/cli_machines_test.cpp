// Several machines sharing one SigsDB file through a sync engine, played by
// the test: each machine is a folder of its own (its shared folder, settings
// and state), tessivo-cli runs there as it would on that machine, and the
// engine's moves are file copies: a change log goes to every machine, a
// SigsDB file changed on one machine only replaces the others', and one
// changed on several while apart leaves conflict copies beside the winner
// (or, as a real engine does with three machines resumed at once, loses all
// but one of them). Whatever the engine does, every machine ends with every
// sig added anywhere and none deleted anywhere.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "cli_fixture.h"
#include "store/change_log.h"

namespace tessivo::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::multiset<std::string>;

struct Machine {
  std::string Home;
  std::string shared() const { return Home + "/shared"; }
  std::string db() const { return shared() + "/sigs.sdb"; }
  std::string ini() const { return Home + "/Tessivo.ini"; }
};

enum class CopiesKept { All, OnlyOne };

class SeveralMachines : public ::testing::Test {
 protected:
  void Start(std::size_t count, std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& t : texts) AppendSigsDBRecord(bytes, t);
    for (std::size_t i = 0; i < count; ++i) {
      Machine m{dir_.file("machine" + std::to_string(i))};
      fs::create_directories(m.shared());
      WriteBytes(m.db(), bytes);
      WriteBytes(m.ini(), "[Files]\r\nSigsDBFile=" + m.db() + "\r\n");
      machines_.push_back(m);
      synced_.push_back(bytes);
    }
  }

  CliResult On(std::size_t i, std::vector<std::string> args) const {
    args.insert(args.begin(), {"--ini", machines_[i].ini()});
    const CliResult r = RunCli(args, machines_[i].Home);
    EXPECT_EQ(r.Status, 0) << "machine " << i << ": " << r.Err;
    return r;
  }

  // Every log, carried to every machine (each is written by one machine only:
  // the longest version is the newest).
  void CarryLogs() {
    std::map<std::string, std::string> newest;
    for (const Machine& m : machines_) {
      const fs::path folder = m.shared() + "/.sigs.sdb.changes";
      if (!fs::exists(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string bytes = ReadBytes(entry.path().string());
        std::string& kept = newest[entry.path().filename().string()];
        if (bytes.size() > kept.size()) kept = bytes;
      }
    }
    for (const Machine& m : machines_) {
      fs::create_directories(m.shared() + "/.sigs.sdb.changes");
      for (const auto& [name, bytes] : newest) WriteBytes(m.shared() + "/.sigs.sdb.changes/" + name, bytes);
    }
  }

  // The engine's round for the SigsDB file: one changed version replaces the
  // others; several make conflict copies beside the one of the last machine
  // that changed it.
  void CarrySigsDB(CopiesKept kept = CopiesKept::All) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < machines_.size(); ++i)
      if (ReadBytes(machines_[i].db()) != synced_[i]) changed.push_back(i);
    if (changed.empty()) return;
    const std::size_t winner = changed.back();
    const std::string winning = ReadBytes(machines_[winner].db());
    std::vector<std::pair<std::string, std::string>> copies;
    for (std::size_t loser : changed) {
      if (loser == winner) continue;
      const std::string name =
          "sigs.sync-conflict-20261215-0130" + std::to_string(10 + loser) + "-MACHIN" + std::to_string(loser) + ".sdb";
      if (kept == CopiesKept::OnlyOne) copies.clear();
      copies.emplace_back(name, ReadBytes(machines_[loser].db()));
    }
    for (std::size_t i = 0; i < machines_.size(); ++i) {
      WriteBytes(machines_[i].db(), winning);
      synced_[i] = winning;
      for (const auto& [name, bytes] : copies) WriteBytes(machines_[i].shared() + "/" + name, bytes);
    }
  }

  void Resume(CopiesKept kept = CopiesKept::All) {
    CarryLogs();
    CarrySigsDB(kept);
  }

  // What machine i shows once it merged what the engine left.
  Texts Sigs(std::size_t i) const {
    On(i, {"merge"});
    Texts texts;
    std::string listing = On(i, {"list"}).Out;
    for (std::size_t at = 0; at < listing.size();) {
      const std::size_t tab = listing.find('\t', at);
      const std::size_t end = listing.find('\n', tab);
      texts.insert(listing.substr(tab + 1, end - tab - 1));
      at = end + 1;
    }
    return texts;
  }

  void ExpectEveryMachineShows(const Texts& expected) {
    for (std::size_t i = 0; i < machines_.size(); ++i) EXPECT_EQ(Sigs(i), expected) << "machine " << i;
    Resume();
    for (std::size_t i = 0; i < machines_.size(); ++i) EXPECT_EQ(Sigs(i), expected) << "machine " << i << ", again";
  }

  // The number tessivo-cli gives the sig holding text on machine i.
  std::string NumberOf(std::size_t i, const std::string& text) const {
    const std::string listing = On(i, {"list"}).Out;
    const std::size_t at = listing.find("\t" + text + "\n");
    const std::size_t start = listing.rfind('\n', at);
    return listing.substr(start == std::string::npos ? 0 : start + 1,
                          at - (start == std::string::npos ? 0 : start + 1));
  }

  TempDir dir_;
  std::vector<Machine> machines_;
  std::vector<std::string> synced_;  // the SigsDB file each machine had at the last sync
};

TEST_F(SeveralMachines, TwoMachinesApartKeepEveryAddAndDeleteWhicheverVersionWins) {
  Start(2, {"one", "two", "three"});
  On(0, {"add", "a1"});
  On(0, {"delete", "1"});
  On(1, {"add", "b1"});
  On(1, {"delete", "3"});
  Resume();
  ExpectEveryMachineShows({"two", "a1", "b1"});
}

TEST_F(SeveralMachines, ThreeMachinesResumedAtOnceLoseNoAddEvenWhenTheEngineKeepsOneCopy) {
  Start(3, {"one"});
  for (std::size_t i = 0; i < 3; ++i) On(i, {"add", "from " + std::to_string(i)});
  Resume(CopiesKept::OnlyOne);
  ExpectEveryMachineShows({"one", "from 0", "from 1", "from 2"});
}

TEST_F(SeveralMachines, ALongHistoryHereAndRoundsOfEditsLoseNothing) {
  Start(3, {"one", "two"});
  Texts expected{"one", "two"};
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < (round == 0 ? 20 : 2); ++n) {
      const std::string text = "round " + std::to_string(round) + " add " + std::to_string(n);
      On(static_cast<std::size_t>(n) % 3, {"add", text});
      expected.insert(text);
    }
    const std::string doomed = round == 0 ? "one" : "round " + std::to_string(round - 1) + " add 1";
    const std::size_t deleter = static_cast<std::size_t>(round + 1) % 3;
    On(deleter, {"delete", NumberOf(deleter, doomed)});
    expected.erase(expected.find(doomed));
    Resume(round == 1 ? CopiesKept::OnlyOne : CopiesKept::All);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Sigs(i), expected) << "round " << round << ", machine " << i;
    Resume();
  }
}

TEST_F(SeveralMachines, BothDeletingOneSigDeleteItOnceAndAnAddMadeMeanwhileStays) {
  // A copy of "dup" deleted on both machines is one delete; a new copy added
  // on a third while apart stays.
  Start(3, {"dup", "dup", "x"});
  On(0, {"delete", "1"});
  On(1, {"delete", "2"});
  On(2, {"add", "dup"});
  Resume();
  ExpectEveryMachineShows({"dup", "dup", "x"});
}

TEST_F(SeveralMachines, ALogThatComesLateBringsItsChangesInOnceWithoutBringingADeleteBack) {
  Start(2, {"one", "two"});
  On(0, {"delete", "1"});
  CarryLogs();
  On(1, {"add", "b1"});
  // Machine 1's SigsDB file reaches machine 0 before its log does.
  const std::string machine1Log = [&] {
    for (const auto& entry : fs::directory_iterator(machines_[1].shared() + "/.sigs.sdb.changes"))
      if (!fs::exists(machines_[0].shared() + "/.sigs.sdb.changes/" + entry.path().filename().string()))
        return entry.path().filename().string();
    return std::string();
  }();
  ASSERT_FALSE(machine1Log.empty());
  CarrySigsDB();
  EXPECT_EQ(Sigs(0), (Texts{"two", "b1"}));
  CarryLogs();
  EXPECT_EQ(Sigs(0), (Texts{"two", "b1"}));
  ExpectEveryMachineShows({"two", "b1"});
}

TEST_F(SeveralMachines, AFileChangedByAnotherProgramKeepsItsAdditionThroughAMerge) {
  Start(2, {"one"});
  On(0, {"add", "logged"});
  std::string edited = ReadBytes(machines_[0].db());
  AppendSigsDBRecord(edited, "typed in an editor");
  WriteBytes(machines_[0].db(), edited);
  On(1, {"add", "b1"});
  Resume();
  ExpectEveryMachineShows({"one", "logged", "typed in an editor", "b1"});
}

TEST_F(SeveralMachines, AHomeFolderCopiedToANewMachineTakesANewIdAtItsNextChange) {
  Start(2, {"one"});
  On(0, {"add", "a1"});
  fs::copy(machines_[0].Home + "/.state", machines_[1].Home + "/.state", fs::copy_options::recursive);
  On(0, {"add", "a2"});
  CarryLogs();
  On(1, {"add", "b1"});  // with machine 0's id, but finding a log it never wrote
  Resume();
  ExpectEveryMachineShows({"one", "a1", "a2", "b1"});
  std::size_t logs = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(machines_[0].shared() + "/.sigs.sdb.changes"))
    ++logs;
  EXPECT_EQ(logs, 2u);
}

// The engine renaming the other machine's version into place while a long
// add streams the file here: the add writes nothing over it and is made on
// it instead, so the engine's version (here with a sig no log names) is
// neither lost here nor spread as lost to the other machine.
TEST_F(SeveralMachines, AVersionTheEngineRenamesInDuringALongAddIsNeverWrittenOverUnseen) {
  std::vector<std::string> many;
  for (int i = 0; i < 60'000; ++i) many.push_back("sig number " + std::to_string(i) + std::string(120, '.'));
  std::string bytes;
  for (const std::string& t : many) AppendSigsDBRecord(bytes, t);
  std::string theirs = bytes;
  AppendSigsDBRecord(theirs, "theirs, named by no log");
  Start(1, {});
  const Machine& m = machines_[0];
  // The rename has to land while the writer streams: a run that finished first is tried again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    WriteBytes(m.db(), bytes);
    const int pid = StartCli({"--ini", m.ini(), "add", "mine"}, m.Home, "/dev/null", m.Home + "/.out");
    std::optional<fs::path> temporary;
    bool ended = false;
    while (!temporary && !ended) {
      for (const auto& entry : fs::directory_iterator(m.shared()))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) temporary = entry.path();
      ended = !temporary && ::waitpid(pid, nullptr, WNOHANG) == pid;
    }
    if (ended) continue;
    if (temporary) {
      WriteBytes(m.Home + "/engine.tmp", theirs);
      fs::rename(m.Home + "/engine.tmp", m.db());
    }
    const bool raced = temporary && fs::exists(*temporary);
    const int status = WaitCli(pid);
    if (!raced) continue;
    ASSERT_EQ(status, 0) << ReadBytes(m.Home + "/.out");
    std::string expected = theirs;
    AppendSigsDBRecord(expected, "mine");
    EXPECT_TRUE(ReadBytes(m.db()) == expected) << "the engine's version with the add made on it";
    return;
  }
  GTEST_SKIP() << "every add ended before the engine's rename could land";
}

// An append killed part way leaves a torn record at the end of the log: the
// log is read up to it, and the next append cuts it off, so every record
// stays whole and none is taken from the torn bytes.
TEST_F(SeveralMachines, ATornTailOfALogIsPassedOverAndCutByTheNextAppend) {
  Start(1, {"one"});
  On(0, {"add", "two"});
  const fs::path folder = machines_[0].shared() + "/.sigs.sdb.changes";
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  const fs::path log = fs::directory_iterator(folder)->path();
  const std::string whole = ReadBytes(log.string());
  WriteBytes(log.string(), whole + std::string("\x40\0\0\0\x01torn", 9));
  On(0, {"add", "three"});
  const std::string after = ReadBytes(log.string());
  ASSERT_TRUE(after.starts_with(whole));
  const MachineLog parsed = ParseChangeLog(MachineId{}, after);
  EXPECT_EQ(parsed.WholeBytes, after.size()) << "the torn bytes are gone";
  std::vector<std::string> added;
  for (const ChangeRecord& record : parsed.Records)
    if (record.Kind == ChangeKind::Add) added.push_back(record.Text);
  EXPECT_EQ(added, (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(Sigs(0), (Texts{"one", "two", "three"}));
}

}  // namespace
}  // namespace tessivo::test
