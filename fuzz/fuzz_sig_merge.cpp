// The merge of two edits of one base loses no sig either side added and
// brings back none that a side deleted and neither added; without a base it
// keeps every sig of both. The search for the base stays among the versions
// it is given.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "store/sig_merge.h"

namespace {

using Texts = std::vector<std::string>;

const tessivo::UserHashKey kKey{1, 2};
const Texts kAlphabet{"a", "b", "c", "d", "e", "f", "", std::string("x\r\ny", 4)};

// Applies edits to texts: a byte with its top bit set deletes the sig at a
// place, any other inserts a sig of the alphabet at a place.
Texts Edited(Texts texts, const std::uint8_t* edits, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t e = edits[i];
    if ((e & 0x80) != 0) {
      if (!texts.empty()) texts.erase(texts.begin() + static_cast<std::ptrdiff_t>((e & 0x7f) % texts.size()));
    } else {
      const std::size_t at = (e >> 3) % (texts.size() + 1);
      texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(at), kAlphabet[e & 7]);
    }
  }
  return texts;
}

tessivo::MergeSide Side(const Texts& texts) {
  tessivo::MergeSide side;
  side.texts.assign(texts.begin(), texts.end());
  side.hashes = tessivo::HashesOf(kKey, side.texts);
  return side;
}

std::map<std::string, std::int64_t> Counts(const std::vector<std::string_view>& texts) {
  std::map<std::string, std::int64_t> counts;
  for (const std::string_view t : texts) ++counts[std::string(t)];
  return counts;
}

}  // namespace

// The first byte gives the base's size and how the rest is shared between the
// two sides' edits; the base's sigs come from the alphabet by the next bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t baseSize = std::min<std::size_t>(data[0] & 0x0f, size - 1);
  Texts base;
  for (std::size_t i = 0; i < baseSize; ++i) base.push_back(kAlphabet[data[1 + i] & 7]);
  const std::uint8_t* edits = data + 1 + baseSize;
  const std::size_t editCount = size - 1 - baseSize;
  const std::size_t split = editCount * (data[0] >> 4) / 15;
  const Texts collection = Edited(base, edits, split);
  const Texts copy = Edited(base, edits + split, editCount - split);

  const tessivo::MergeSide here = Side(collection), there = Side(copy), was = Side(base);
  const auto b = Counts(was.texts), c = Counts(here.texts), k = Counts(there.texts);
  for (const bool withBase : {true, false}) {
    const tessivo::MergeResult result = tessivo::MergeSigs(withBase ? &was.hashes : nullptr, here, there);
    const auto n = Counts(result.texts);
    for (const std::string& text : kAlphabet) {
      const auto at = [&text](const std::map<std::string, std::int64_t>& m) {
        const auto it = m.find(text);
        return it == m.end() ? std::int64_t{0} : it->second;
      };
      const std::int64_t nb = withBase ? at(b) : 0, nc = at(c), nk = at(k), nn = at(n);
      if (nn < std::max({std::int64_t{0}, nc - nb, nk - nb})) std::abort();  // an addition lost
      if (nc <= nb && nk <= nb && nn > std::min(nc, nk)) std::abort();       // a deletion undone
      if (nn > std::max(nc, nk)) std::abort();
      if (!withBase && nn != std::max(nc, nk)) std::abort();
      if (nn != tessivo::MergedCount(nb, nc, nk)) std::abort();
    }
  }

  const std::vector<tessivo::SigHashes> kept{was.hashes, here.hashes};
  if (const auto found = tessivo::FindMergeBase(kept, here.hashes, there.hashes); found && *found >= kept.size())
    std::abort();
  return 0;
}
