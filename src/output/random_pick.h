#pragma once
// The random choice: a uniform pick over the records of the list.

#include <cstdint>
#include <random>

#include "store/sig_list.h"

namespace tessivo {

using PickGenerator = std::mt19937_64;

// A generator seeded from the high-resolution clock; the program makes a
// fresh one for every pick. Tests hand in one with a fixed seed instead.
PickGenerator ClockSeededGenerator();

// An index uniform over 0 to count - 1, without modulo bias. count must be positive.
std::int32_t DrawSigIndex(std::int32_t count, PickGenerator& generator);

// Moves CurrentSig to a record drawn uniformly from the SigCount records of
// the list and returns it. FirstSig must be a record.
TSigRecord* MoveToRandomSig(SigList& sigs, PickGenerator& generator);

}  // namespace tessivo
