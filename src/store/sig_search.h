#pragma once
// Find over the list: the first sig, from a record on along Next, that a
// SigMatcher matches. The texts of a load lie in file order in its buffer,
// each followed by a NUL, so a run of them is searched as one piece of bytes
// and its records are only counted off to name the sig of a hit; a text the
// user added, or one out of its place, is tested on its own.

#include "store/sig_list.h"
#include "store/sig_match.h"

namespace tessivo {

// The first record from `from` on whose text matcher matches, or none.
TSigRecord* FirstMatchingSig(const SigList& list, TSigRecord* from, const SigMatcher& matcher);

}  // namespace tessivo
