#pragma once
// Adding the quotes of fortune files to the sig list: each new quote at the
// end, a quote the list already holds skipped, a quote the list cannot hold
// refused as a whole, never cut.

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/fortune_format.h"
#include "store/new_sig_text.h"
#include "store/sig_list.h"

namespace tessivo {

static_assert(kMaxNewSigLength < kHeldQuoteBytes, "a quote too long to add must be known as one");

struct RefusedQuote {
  std::size_t Line;  // where the quote starts in its file
  std::size_t Length;
  SigRefusal Reason;
};

struct ImportReport {
  std::size_t Added = 0;
  std::size_t Duplicates = 0;
  std::vector<RefusedQuote> Refused;
};

class FortuneImporter {
 public:
  // The list must stay untouched by others while the importer lives: it
  // remembers the texts the list holds.
  explicit FortuneImporter(SigList& sigs);

  // Adds the quotes of one fortune file at the end of the list and counts
  // them in SigCount; CurrentSig ends on the last sig added. Does not save.
  ImportReport Import(const std::vector<FortuneQuote>& quotes);

 private:
  SigList& sigs_;
  std::unordered_set<std::string_view> known_;  // views of the records' own texts
};

}  // namespace tessivo
