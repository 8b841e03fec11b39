// Three machines edit one collection while a sync engine carries their files
// in whatever order the input says: a machine's log to another machine, or a
// machine's SigsDB file over another's. Once every log has reached every
// machine, every machine holds the same sigs: each one added and not deleted,
// none that was deleted.

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "store/change_recording.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::multiset<std::string>;

constexpr std::size_t kMachines = 3;

class World {
 public:
  World() {
    std::string pattern =
        (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / "tessivo-fuzz-XXXXXX";
    root_ = ::mkdtemp(pattern.data());
    // The shared collection from before any log: the same unnamed sigs on every machine.
    tessivo::RecordChangesOfCollections(false);
    for (std::size_t m = 0; m < kMachines; ++m) {
      fs::create_directories(Shared(m));
      Edit(
          m,
          [](tessivo::SigList& list) {
            // There is no file to load yet, so this edit starts from an empty list.
            for (const char* text : {"one", "two", "three"}) tessivo::InsertAfterCurrent(list, text);
          },
          /*load=*/false);
    }
    tessivo::RecordChangesOfCollections(true);
  }
  ~World() {
    std::error_code ignored;
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    fs::remove_all(root_, ignored);
  }

  fs::path Shared(std::size_t m) const { return root_ / std::to_string(m) / "shared"; }
  std::string Db(std::size_t m) const { return (Shared(m) / "sigs.sdb").string(); }
  fs::path Logs(std::size_t m) const { return Shared(m) / ".sigs.sdb.changes"; }

  // Runs load, change and save on a fresh list, so one step reaches the next through the files,
  // not through this list.
  template <typename Change>
  void Edit(std::size_t m, Change change, bool load = true) {
    ::setenv("XDG_STATE_HOME", (root_ / std::to_string(m) / "state").c_str(), 1);
    tessivo::SigList list;
    list.SDBFile = Db(m);
    if (load) tessivo::LoadSigs(list);
    change(list);
    tessivo::SaveSigs(list);
  }

  Texts Sigs(std::size_t m) {
    ::setenv("XDG_STATE_HOME", (root_ / std::to_string(m) / "state").c_str(), 1);
    tessivo::SigList list;
    list.SDBFile = Db(m);
    tessivo::LoadSigs(list);
    Texts texts;
    for (const tessivo::TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace(r->Text);
    return texts;
  }

  void CarryLogs(std::size_t from, std::size_t to) {
    if (!fs::exists(Logs(from))) return;
    fs::create_directories(Logs(to));
    for (const auto& entry : fs::directory_iterator(Logs(from))) {
      // The newer version of each log, as an engine carries it (a compacted log is shorter).
      const fs::path there = Logs(to) / entry.path().filename();
      if (fs::exists(there) && fs::last_write_time(there) >= entry.last_write_time()) continue;
      fs::copy_file(entry.path(), there, fs::copy_options::overwrite_existing);
      fs::last_write_time(there, entry.last_write_time());
    }
  }

  void CarryFile(std::size_t from, std::size_t to) {
    // copy_file fails when both paths are the same file. Unlike CarryLogs, this overwrites
    // whatever the target held.
    if (from != to) fs::copy_file(Db(from), Db(to), fs::copy_options::overwrite_existing);
  }

 private:
  fs::path root_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64) return 0;  // each step writes files: keep runs short
  World world;
  Texts expected{"one", "two", "three"};
  std::size_t added = 0;
  // Two bytes make a step, so 64 bytes give at most 32 steps and an odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    // The first byte holds machine, other machine and action as mixed-base digits. 23 gives m = 2,
    // other = 7 % 3 = 1 and action 23 / 9 = 2: carry the logs of machine 2 to machine 1.
    const std::size_t m = data[i] % kMachines;
    const std::size_t other = (data[i] / kMachines) % kMachines;
    const std::uint8_t at = data[i + 1];
    switch ((data[i] / 9) % 4) {
      case 0: {
        // The counter keeps added texts distinct, so each can be followed by its text alone.
        const std::string text = "sig " + std::to_string(added++);
        world.Edit(m, [&](tessivo::SigList& list) {
          tessivo::TSigRecord* r = list.FirstSig.get();
          // The walk stops at the last record: at = 11 means 3 steps, or fewer in a shorter list.
          for (std::uint8_t n = 0; r != nullptr && r->Next && n < at % 8; ++n) r = r->Next.get();
          if (r != nullptr) list.CurrentSig = r;
          tessivo::InsertAfterCurrent(list, text);
        });
        expected.insert(text);
        break;
      }
      case 1:
        world.Edit(m, [&](tessivo::SigList& list) {
          tessivo::TSigRecord* r = list.FirstSig.get();
          if (r == nullptr) return;
          for (std::uint8_t n = 0; r->Next && n < at % 8; ++n) r = r->Next.get();
          // This machine may still hold a sig that another has deleted, so it can be absent from
          // expected. The text is looked up before DeleteCurrent takes the record out of the list.
          const auto found = expected.find(std::string(r->Text));
          if (found != expected.end()) expected.erase(found);
          list.CurrentSig = r;
          tessivo::DeleteCurrent(list);
        });
        break;
      case 2: world.CarryLogs(m, other); break;
      case 3: world.CarryFile(m, other); break;
    }
  }
  // One pass is enough, since each machine's logs go directly to every other. Where from equals
  // to, sizes match and nothing is copied.
  for (std::size_t from = 0; from < kMachines; ++from)
    for (std::size_t to = 0; to < kMachines; ++to) world.CarryLogs(from, to);
  // Sigs loads again after the last carry. The multiset comparison ignores order but notices a sig
  // held twice.
  for (std::size_t m = 0; m < kMachines; ++m)
    if (world.Sigs(m) != expected) std::abort();
  return 0;
}
