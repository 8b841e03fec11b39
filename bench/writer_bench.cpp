// What the window's Add and Delete pay, besides the save, so that no other
// writer's change is lost: the version check of the file beside LoadSigs of
// the same file, and taking the lock. The check is a stat while the file's
// stamps prove the version (ReadSigsDBVersion); against a version taken while
// they were fresh, as right after a save, it reads and hashes the bytes once
// (ReadSigsDBVersionFresh).
//
//   writer_bench [--data_dir=DIR] [Google Benchmark flags]
//
// Goal: both checks well under LoadSigs (the check must cost less than
// loading again every time), the lock under a millisecond.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_data.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_lock.h"
#include "store/sigsdb_version.h"

namespace tessivo::bench {
namespace {

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void ReadSigsDBVersionBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadSigsDBVersion(data.Path).Hash);
  SetBytes(state, data.Path);
}

void ReadSigsDBVersionFreshBench(benchmark::State& state, const Collection& data) {
  SigsDBVersion fresh = StatSigsDBVersion(data.Path);
  fresh.TakenAt = 0;  // as if taken within the tick of the file's stamps
  fresh.Hash = 1;
  for (auto _ : state) benchmark::DoNotOptimize(ReadSigsDBVersion(data.Path, fresh).Hash);
  SetBytes(state, data.Path);
}

void LoadSigsBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) {
    SigList list;
    list.SDBFile = data.Path;
    LoadSigs(list);
    benchmark::DoNotOptimize(list.FirstSig.get());
  }
  SetBytes(state, data.Path);
}

void SigsDBLockBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) {
    const SigsDBLock lock(data.Path);
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace tessivo::bench

int main(int argc, char** argv) {
  using namespace tessivo::bench;
  return RunOnCollections(argc, argv, "writer_bench", [](const Collection& data) {
    RegisterOnCollection("ReadSigsDBVersion", ReadSigsDBVersionBench, data);
    RegisterOnCollection("ReadSigsDBVersionFresh", ReadSigsDBVersionFreshBench, data);
    RegisterOnCollection("LoadSigs", LoadSigsBench, data);
    RegisterOnCollection("SigsDBLock", SigsDBLockBench, data);
  });
}
