// LoadSigs and SaveSigs on a real collection, each beside the floor the
// system sets for the same bytes, plus the memory the loaded list holds.
//
//   store_bench [--data_dir=DIR] [Google Benchmark flags]
//
// Goals: LoadSigs within 2x of ReadSplitFloor, LoadSigsWithLogs within 1.2x of
// LoadSigs (the same file, its change log replayed), SaveSigs within 1.5x of
// WriteFsyncFloor, list_bytes within 1.3x of the file's size plus one record
// header per sig (mem_vs_goal_base at most 1.3), and a streamed insert or
// delete within 1.3x of CopyFsyncFloor.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_data.h"
#include "floor_io.h"
#include "platform/large_memory.h"
#include "store/change_recording.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_stream_edit.h"

namespace tessivo::bench {
namespace {

// The least a record can carry besides its text: the text reference and the
// two links, one pointer each.
constexpr double kRecordHeaderBytes = 3 * sizeof(void*);

// The heap in use and the large blocks the program maps on its own, which the
// heap's statistics do not see.
std::size_t MemoryInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd + LargeMemoryMapped();
}

double FileSize(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)); }

void LoadInto(SigList& list, const std::string& path) {
  list.SDBFile = path;
  LoadSigs(list);
}

// Empties the list the way a reload does, so the next LoadSigs starts clean.
void Release(SigList& list) {
  FreeSigs(list);
  list.CurrentSig = nullptr;
  list.Placeholder.reset();
}

void ReportMemory(benchmark::State& state, const std::string& path) {
  SigList list;
  const std::size_t before = MemoryInUse();
  LoadInto(list, path);
  const auto listBytes = static_cast<double>(MemoryInUse() - before);
  const double sigs = list.SigCount;
  state.counters["sigs"] = sigs;
  state.counters["list_bytes"] =
      benchmark::Counter(listBytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["bytes_per_sig"] = listBytes / sigs;
  state.counters["mem_vs_goal_base"] = listBytes / (FileSize(path) + kRecordHeaderBytes * sigs);
  Release(list);
}

void LoadSigsBench(benchmark::State& state, const Collection& data) {
  ReportMemory(state, data.Path);
  SigList list;
  for (auto _ : state) {
    LoadInto(list, data.Path);
    benchmark::DoNotOptimize(list.FirstSig.get());
    // Releasing the list is FreeSigs' work, not LoadSigs'.
    state.PauseTiming();
    Release(list);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(FileSize(data.Path)));
}

void ReadSplitFloorBench(benchmark::State& state, const Collection& data) {
  std::size_t records = 0;
  for (auto _ : state) {
    records = ReadAndSplit(data.Path);
    benchmark::DoNotOptimize(records);
  }
  state.counters["sigs"] = static_cast<double>(records);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(FileSize(data.Path)));
}

// A copy of the collection with a history in its change log: a thousand sigs
// added here and five hundred deleted, recorded as this machine's, saved once.
std::string WithHistory(const Collection& data) {
  const std::string folder = data.Path + ".history-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/state");
  ::setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
  const std::string path = folder + "/sigs.sdb";
  std::filesystem::copy_file(data.Path, path);
  RecordChangesOfCollections(true);
  SigList list;
  LoadInto(list, path);
  for (int i = 0; i < 1000; ++i) {
    list.CurrentSig = list.FirstSig.get();
    for (int step = 0; step < i * 7 && list.CurrentSig->Next; ++step) list.CurrentSig = list.CurrentSig->Next.get();
    InsertAfterCurrent(list, "A sig added on this machine, number " + std::to_string(i));
  }
  for (int i = 0; i < 500; ++i) {
    list.CurrentSig = list.FirstSig.get();
    for (int step = 0; step < i * 11 && list.CurrentSig->Next; ++step) list.CurrentSig = list.CurrentSig->Next.get();
    DeleteCurrent(list);
  }
  SaveSigs(list);
  RecordChangesOfCollections(false);
  return path;
}

// LoadSigs of a file its change log describes, as the window and
// tessivo-cli load it: the log read and replayed onto the file's records.
void LoadSigsWithLogsBench(benchmark::State& state, const Collection& data) {
  const std::string path = WithHistory(data);
  RecordChangesOfCollections(true);
  SigList list;
  for (auto _ : state) {
    LoadInto(list, path);
    benchmark::DoNotOptimize(list.FirstSig.get());
    state.PauseTiming();
    Release(list);
    state.ResumeTiming();
  }
  RecordChangesOfCollections(false);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileSize(path)));
  std::filesystem::remove_all(data.Path + ".history-bench");
}

// Written beside the data, so the save lands on the same file system.
std::string SaveTarget(const Collection& data) { return data.Path + ".save-bench"; }

void SaveSigsBench(benchmark::State& state, const Collection& data) {
  SigList list;
  LoadInto(list, data.Path);
  list.SDBFile = SaveTarget(data);
  list.ReadFrom.reset();  // no file there yet: the first save makes it
  for (auto _ : state) SaveSigs(list);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(FileSize(*list.SDBFile)));
  std::filesystem::remove(*list.SDBFile);
}

void WriteFsyncFloorBench(benchmark::State& state, const Collection& data) {
  SigList list;
  LoadInto(list, data.Path);
  const std::string bytes = SerializeSigs(list);
  Release(list);
  const std::string target = SaveTarget(data);
  for (auto _ : state) WriteAndSync(target, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(target);
}

// What the atomic replace itself adds to the floor, for comparison.
void ReplaceFsyncFloorBench(benchmark::State& state, const Collection& data) {
  SigList list;
  LoadInto(list, data.Path);
  const std::string bytes = SerializeSigs(list);
  Release(list);
  const std::string target = SaveTarget(data);
  for (auto _ : state) ReplaceAndSync(target, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(target);
}

// A copy of the collection to change, beside the data.
std::string EditTarget(const Collection& data) {
  const std::string target = data.Path + ".edit-bench";
  std::filesystem::copy_file(data.Path, target, std::filesystem::copy_options::overwrite_existing);
  return target;
}

// Inserts a sig in the middle of the collection, streamed through the file,
// then deletes it again, untimed, so every iteration changes the same file.
void StreamInsertBench(benchmark::State& state, const Collection& data) {
  const std::string target = EditTarget(data);
  SigList list;
  LoadInto(list, target);
  const std::int64_t middle = list.SigCount / 2;
  Release(list);
  for (auto _ : state) {
    InsertSigsDBRecord(target, middle, "A sig streamed into the middle of the collection.");
    state.PauseTiming();
    DeleteSigsDBRecord(target, middle);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileSize(target)));
  std::filesystem::remove(target);
}

// Deletes the sig in the middle, streamed through the file, then puts it back, untimed.
void StreamDeleteBench(benchmark::State& state, const Collection& data) {
  const std::string target = EditTarget(data);
  SigList list;
  LoadInto(list, target);
  const std::int64_t middle = list.SigCount / 2;
  Release(list);
  for (auto _ : state) {
    std::string deleted;
    DeleteSigsDBRecord(target, middle, std::nullopt, [&](std::int64_t number, std::string_view text) {
      if (number == middle) deleted = text;
    });
    state.PauseTiming();
    InsertSigsDBRecord(target, middle, deleted);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileSize(target)));
  std::filesystem::remove(target);
}

void CopyFsyncFloorBench(benchmark::State& state, const Collection& data) {
  const std::string target = data.Path + ".copy-bench";
  for (auto _ : state) CopyAndSync(data.Path, target);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(FileSize(data.Path)));
  std::filesystem::remove(target);
}

}  // namespace
}  // namespace tessivo::bench

int main(int argc, char** argv) {
  using namespace tessivo::bench;
  return RunOnCollections(argc, argv, "store_bench", [](const Collection& data) {
    RegisterOnCollection("LoadSigs", LoadSigsBench, data);
    RegisterOnCollection("LoadSigsWithLogs", LoadSigsWithLogsBench, data);
    RegisterOnCollection("ReadSplitFloor", ReadSplitFloorBench, data);
    RegisterOnCollection("SaveSigs", SaveSigsBench, data);
    RegisterOnCollection("WriteFsyncFloor", WriteFsyncFloorBench, data);
    RegisterOnCollection("ReplaceFsyncFloor", ReplaceFsyncFloorBench, data);
    RegisterOnCollection("StreamInsert", StreamInsertBench, data);
    RegisterOnCollection("StreamDelete", StreamDeleteBench, data);
    RegisterOnCollection("CopyFsyncFloor", CopyFsyncFloorBench, data);
  });
}
