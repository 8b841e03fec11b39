// Find first on a real collection, for a text that only the last sig holds,
// so every sig is tested: case-sensitive and not, and with a letter beyond
// ASCII, beside the floor of one memmem over the same bytes in one buffer.
//
//   find_bench [--data_dir=DIR] [Google Benchmark flags]
//
// Goal: every search within 1.5x of MemmemFloor.

#include <benchmark/benchmark.h>
#include <string.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench_data.h"
#include "core/find_commands.h"
#include "store/sig_match.h"

namespace tessivo::bench {
namespace {

// Added to the last sig; no quote of the collection holds it in any case.
constexpr const char* kMarker = "Quokka Xylophone \xc3\xa9t\xc3\xa9";

struct Search {
  const char* Name;
  const char* Text;
  bool CaseSensitive;
};

// A search text beyond ASCII makes the matcher look at how each sig is encoded.
constexpr Search kSearches[] = {{"FindFirstCaseSensitive", "Quokka Xylophone", true},
                                {"FindFirstIgnoringCase", "quokka xylophone", false},
                                {"FindFirstBeyondAscii", "xylophone \xc3\xa9t\xc3\xa9", false}};

// The collection loaded, with the marker on its last sig.
std::unique_ptr<SharedState> LoadMarked(const Collection& data) {
  auto state = std::make_unique<SharedState>();
  state->Sigs.SDBFile = data.Path;
  LoadSigs(state->Sigs);
  // A loaded text is part of the load's buffer: the marked copy takes the last sig's place.
  SigList& sigs = state->Sigs;
  sigs.CurrentSig = LastSig(sigs);
  InsertAfterCurrent(sigs, std::string(sigs.CurrentSig->Text) + " " + kMarker);
  sigs.CurrentSig = sigs.CurrentSig->Prev;
  DeleteCurrent(sigs);
  return state;
}

// Which sigs the search finds, to be sure it walks the whole list.
int CountMatches(const SigList& list, const Search& search) {
  const SigMatcher matcher(search.Text, search.CaseSensitive);
  int matches = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) matches += matcher.Matches(r->Text);
  return matches;
}

std::int64_t ListBytes(const SigList& list) {
  std::int64_t bytes = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get())
    bytes += static_cast<std::int64_t>(r->Text.size() + 1);
  return bytes;
}

void FindFirstBench(benchmark::State& bench, const Collection& data, const Search& search) {
  const auto state = LoadMarked(data);
  if (CountMatches(state->Sigs, search) != 1 || !FindFirst(*state, search.Text, search.CaseSensitive) ||
      state->Sigs.CurrentSig != LastSig(state->Sigs)) {
    bench.SkipWithError("the search text is not found in the last sig alone");
    return;
  }
  for (auto _ : bench) benchmark::DoNotOptimize(FindFirst(*state, search.Text, search.CaseSensitive));
  bench.counters["sigs"] = state->Sigs.SigCount;
  bench.SetBytesProcessed(bench.iterations() * ListBytes(state->Sigs));
}

void MemmemFloorBench(benchmark::State& bench, const Collection& data) {
  const std::string bytes = SerializeSigs(LoadMarked(data)->Sigs);
  const std::string needle = kMarker;
  for (auto _ : bench) {
    const void* hit = ::memmem(bytes.data(), bytes.size(), needle.data(), needle.size());
    benchmark::DoNotOptimize(hit);
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace
}  // namespace tessivo::bench

int main(int argc, char** argv) {
  using namespace tessivo::bench;
  return RunOnCollections(argc, argv, "find_bench", [](const Collection& data) {
    for (const Search& search : kSearches)
      benchmark::RegisterBenchmark((std::string(search.Name) + "/" + data.Name).c_str(), FindFirstBench, data, search)
          ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MemmemFloor/" + data.Name).c_str(), MemmemFloorBench, data)
        ->Unit(benchmark::kMillisecond);
  });
}
