// Three machines keep one collection through a sync engine that carries each
// file, SigsDB file and logs alike, as its newest version (the way sync
// engines settle which version a name holds). Their logs grow long enough to
// be compacted on the way. Whatever the order, once everything has reached
// everywhere, every machine holds each sig added and not deleted, once.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "platform/file_read.h"
#include "store/change_log.h"
#include "store/change_recording.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"

namespace tessivo {
namespace {

namespace fs = std::filesystem;
using Texts = std::multiset<std::string>;

constexpr std::size_t kMachines = 3;

// Long texts, so that a few dozen adds make a log long enough to compact;
// named by their first line.
std::string SigText(std::size_t n) { return "sig " + std::to_string(n) + "\n" + std::string(1100, 'x'); }
std::string NameOf(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

class Machines {
 public:
  Machines() {
    std::string pattern =
        (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / "tessivo-test-XXXXXX";
    root_ = ::mkdtemp(pattern.data());
    for (std::size_t m = 0; m < kMachines; ++m) fs::create_directories(Shared(m));
    RecordChangesOfCollections(true);
  }
  ~Machines() {
    RecordChangesOfCollections(false);
    ::unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  template <typename Change>
  void Edit(std::size_t m, Change change) {
    SigList list;
    Load(m, list);
    change(list);
    SaveSigs(list);
  }

  Texts Sigs(std::size_t m) {
    SigList list;
    Load(m, list);
    Texts texts;
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace(NameOf(r->Text));
    return texts;
  }

  // What the engine does for one folder: every file of from that is newer
  // than the one of to goes over it, with its time.
  void Carry(std::size_t from, std::size_t to) {
    if (from == to) return;
    CarryNewer(Db(from), Db(to));
    if (!fs::exists(Logs(from))) return;
    fs::create_directories(Logs(to));
    for (const auto& entry : fs::directory_iterator(Logs(from)))
      CarryNewer(entry.path(), Logs(to) / entry.path().filename());
  }

  void CarryEverywhere() {
    for (std::size_t from = 0; from < kMachines; ++from)
      for (std::size_t to = 0; to < kMachines; ++to) Carry(from, to);
  }

  // How many events the Compacted records of every log hold.
  std::size_t CompactedEvents() const {
    std::size_t events = 0;
    for (std::size_t m = 0; m < kMachines; ++m) {
      if (!fs::exists(Logs(m))) continue;
      for (const auto& entry : fs::directory_iterator(Logs(m))) {
        const MachineLog log = ParseChangeLog({}, ReadFileBytes(entry.path().string()).Data);
        for (const ChangeRecord& record : log.Records) events += record.Compacted.size();
      }
    }
    return events;
  }

 private:
  fs::path Shared(std::size_t m) const { return root_ / std::to_string(m) / "shared"; }
  std::string Db(std::size_t m) const { return (Shared(m) / "sigs.sdb").string(); }
  fs::path Logs(std::size_t m) const { return Shared(m) / ".sigs.sdb.changes"; }

  void Load(std::size_t m, SigList& list) {
    ::setenv("XDG_STATE_HOME", (root_ / std::to_string(m) / "state").c_str(), 1);
    list.SDBFile = Db(m);
    if (fs::exists(Db(m))) LoadSigs(list);
  }

  static void CarryNewer(const fs::path& from, const fs::path& to) {
    if (!fs::exists(from) || (fs::exists(to) && fs::last_write_time(to) >= fs::last_write_time(from))) return;
    const fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing);
    fs::last_write_time(part, fs::last_write_time(from));
    fs::rename(part, to);
  }

  fs::path root_;
};

class Scenario {
 public:
  explicit Scenario(unsigned seed) : random_(seed) {}

  void RandomSteps(std::size_t steps) {
    for (std::size_t i = 0; i < steps; ++i) {
      const std::size_t m = Pick(kMachines);
      const std::size_t op = Pick(32);
      if (op < 20) {
        Add(m);
      } else if (op < 25) {
        Delete(m);
      } else if (op < 31) {
        machines_.Carry(m, Pick(kMachines));
      } else {
        machines_.CarryEverywhere();
      }
    }
  }

  // Everything reaches everywhere and every machine saves what it then holds.
  void SyncRound() {
    machines_.CarryEverywhere();
    for (std::size_t m = 0; m < kMachines; ++m) {
      machines_.Edit(m, [](SigList&) {});
      machines_.CarryEverywhere();
    }
  }

  Machines& machines() { return machines_; }
  const Texts& expected() const { return expected_; }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  void Add(std::size_t m) {
    const std::string text = SigText(added_++);
    const std::size_t at = Pick(8);
    machines_.Edit(m, [&](SigList& list) {
      TSigRecord* r = list.FirstSig.get();
      for (std::size_t n = 0; r != nullptr && r->Next && n < at; ++n) r = r->Next.get();
      if (r != nullptr) list.CurrentSig = r;
      InsertAfterCurrent(list, text);
    });
    expected_.insert(NameOf(text));
  }

  void Delete(std::size_t m) {
    const std::size_t at = Pick(8);
    machines_.Edit(m, [&](SigList& list) {
      TSigRecord* r = list.FirstSig.get();
      if (r == nullptr) return;
      for (std::size_t n = 0; r->Next && n < at; ++n) r = r->Next.get();
      const auto found = expected_.find(NameOf(r->Text));
      if (found != expected_.end()) expected_.erase(found);
      list.CurrentSig = r;
      DeleteCurrent(list);
    });
  }

  Machines machines_;
  std::mt19937 random_;
  Texts expected_;
  std::size_t added_ = 0;
};

TEST(LogCompaction, EveryMachineEndsWithEveryAddOnceAndNoDeleteBackThroughLongCompactedLogs) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Scenario scenario(seed);
    scenario.RandomSteps(150);
    scenario.SyncRound();
    scenario.SyncRound();
    scenario.RandomSteps(150);
    scenario.SyncRound();
    scenario.SyncRound();
    scenario.RandomSteps(20);
    scenario.SyncRound();
    EXPECT_GT(scenario.machines().CompactedEvents(), 0u);
    for (std::size_t m = 0; m < kMachines; ++m) EXPECT_EQ(scenario.machines().Sigs(m), scenario.expected());
  }
}

}  // namespace
}  // namespace tessivo
