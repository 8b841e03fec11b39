/*
 * Draws a random index and walks the linked list to that record, making it the current one.
 */
#include "output/random_pick.h"

#include <chrono>

namespace tessivo {

PickGenerator ClockSeededGenerator() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return PickGenerator(static_cast<PickGenerator::result_type>(ticks));
}

// A count of 0 would ask for the range 0 to -1, which the distribution does not allow.
std::int32_t DrawSigIndex(std::int32_t count, PickGenerator& generator) {
  return std::uniform_int_distribution<std::int32_t>(0, count - 1)(generator);
}

TSigRecord* MoveToRandomSig(SigList& sigs, PickGenerator& generator) {
  TSigRecord* record = sigs.FirstSig.get();
  for (std::int32_t steps = DrawSigIndex(sigs.SigCount, generator); steps > 0 && record->Next; --steps)
    record = record->Next.get();
  sigs.CurrentSig = record;
  return record;
}

}  // namespace tessivo
