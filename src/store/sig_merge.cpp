#include "store/sig_merge.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tessivo {
namespace {

SigChange ChangeOf(std::int64_t base, std::int64_t side) {
  return side > base ? SigChange::Added : side < base ? SigChange::Deleted : SigChange::Same;
}

MergeRule RuleFor(SigChange collection, SigChange copy) {
  for (const MergeRuleRow& row : kMergeRules) {
    if (row.collection == collection && row.copy == copy) return row.rule;
  }
  return MergeRule::Both;
}

struct SigCounts {
  std::int64_t base = 0, collection = 0, copy = 0, merged = 0;
  std::int64_t seenInCopy = 0;
  std::vector<std::size_t> collectionNodes;  // the result's nodes of the collection's copies, in order
};

// The merged sigs as a list that takes insertions in place.
struct Node {
  std::string_view text;
  std::size_t next;
};
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// How many sigs two versions do not share, copies counted one by one.
std::unordered_map<std::uint64_t, std::int64_t> CountsOf(const SigHashes& version) {
  std::unordered_map<std::uint64_t, std::int64_t> counts;
  for (const std::uint64_t hash : version) ++counts[hash];
  return counts;
}

// How well a side shows the step from one kept version to the next: for each
// sig the step added or deleted, one for when the side holds at least (or at
// most) as many copies as the step left, minus one for when it does not.
template <typename CountShown>
std::int64_t StepShown(const SigHashes& from, const SigHashes& to, const CountShown& countShown) {
  std::unordered_map<std::uint64_t, std::int64_t> change = CountsOf(to);
  for (const std::uint64_t hash : from) --change[hash];
  const std::unordered_map<std::uint64_t, std::int64_t> after = CountsOf(to);
  std::int64_t score = 0;
  for (const auto& [hash, delta] : change) {
    if (delta == 0) continue;
    const auto found = after.find(hash);
    const std::int64_t left = found == after.end() ? 0 : found->second;
    const bool shown = delta > 0 ? countShown(hash) >= left : countShown(hash) <= left;
    score += shown ? 1 : -1;
  }
  return score;
}

std::optional<std::size_t> LastKept(const std::vector<SigHashes>& kept, const SigHashes& version) {
  for (std::size_t i = kept.size(); i-- > 0;) {
    if (kept[i] == version) return i;
  }
  return std::nullopt;
}

}  // namespace

std::int64_t MergedCount(std::int64_t base, std::int64_t collection, std::int64_t copy) {
  switch (RuleFor(ChangeOf(base, collection), ChangeOf(base, copy))) {
    case MergeRule::Larger: return std::max(collection, copy);
    case MergeRule::Smaller: return std::min(collection, copy);
    case MergeRule::Both: break;
  }
  return std::max<std::int64_t>(0, collection + copy - base);
}

MergeResult MergeSigs(const SigHashes* base, const MergeSide& collection, const MergeSide& copy) {
  std::unordered_map<std::uint64_t, SigCounts> counts;
  if (base != nullptr) {
    for (const std::uint64_t h : *base) ++counts[h].base;
  }
  for (const std::uint64_t h : collection.hashes) ++counts[h].collection;
  for (const std::uint64_t h : copy.hashes) ++counts[h].copy;

  MergeResult result;
  result.baseFound = base != nullptr;
  result.afterEndMark = collection.afterEndMark.empty() ? copy.afterEndMark : collection.afterEndMark;
  for (auto& [hash, n] : counts) {
    n.merged = MergedCount(n.base, n.collection, n.copy);
    result.addedHere += static_cast<std::size_t>(std::max<std::int64_t>(0, n.collection - n.base));
    result.addedThere += static_cast<std::size_t>(std::max<std::int64_t>(0, n.copy - n.base));
    result.deleted += static_cast<std::size_t>(std::max<std::int64_t>(0, n.base - n.merged));
  }

  // The collection's sigs, the last copies of a sig left out where the merge keeps fewer.
  std::vector<Node> nodes;
  nodes.reserve(collection.texts.size() + copy.texts.size());
  for (std::size_t i = 0; i < collection.texts.size(); ++i) {
    SigCounts& n = counts[collection.hashes[i]];
    if (static_cast<std::int64_t>(n.collectionNodes.size()) < n.merged) {
      n.collectionNodes.push_back(nodes.size());
      nodes.push_back({collection.texts[i], nodes.size() + 1});
    } else {
      ++result.removed;
    }
  }
  std::size_t head = nodes.empty() ? kNone : 0;
  if (!nodes.empty()) nodes.back().next = kNone;

  // The copy's additions: its k-th copy of a sig stands for the collection's
  // k-th one; the copies past the collection's, up to what the merge keeps,
  // are added after the last sig of the copy seen in the result.
  std::size_t anchor = kNone;
  for (std::size_t i = 0; i < copy.texts.size(); ++i) {
    SigCounts& n = counts[copy.hashes[i]];
    const std::int64_t which = n.seenInCopy++;
    if (which < static_cast<std::int64_t>(n.collectionNodes.size())) {
      anchor = n.collectionNodes[static_cast<std::size_t>(which)];
    } else if (which < n.merged) {
      std::size_t& before = anchor == kNone ? head : nodes[anchor].next;
      nodes.push_back({copy.texts[i], before});
      before = nodes.size() - 1;
      anchor = nodes.size() - 1;
      ++result.broughtIn;
    }
  }
  result.texts.reserve(nodes.size());
  for (std::size_t at = head; at != kNone; at = nodes[at].next) result.texts.push_back(nodes[at].text);
  return result;
}

// The base is the last version both machines had. This machine's history is
// one line of kept versions, oldest first, and each step from one to the next
// added or deleted some sigs. The local side is the side this machine kept
// (when both were kept, the one kept first: the other came in after it); the
// other side is foreign. Had the other machine last had version j, it would
// show every step up to j (unless it undid one) and none after it (unless it
// made the same change itself). So each step of the local history up to the
// local side counts for the versions after it when the foreign side shows it,
// and against them when it does not, and the base is the version with the
// best count, ties to the older.
//
// Ties to the older, because the two errors are not alike: a base too new
// takes this machine's edits after the sync for edits both had, and a sig
// added here is lost; a base too old at worst brings back a sig the other
// machine deleted. A version that came in from outside was on the other
// machine, so the base is never older than the last one before the local
// side: that settles the ties the counts cannot (a sig the other machine
// deleted right after such a version stays deleted). Neither side is ever
// the base: the engine makes a conflict copy only when both machines changed
// the file. When neither side was kept, both are tried as the foreign one
// over the whole history.
std::optional<std::size_t> FindMergeBase(const std::vector<SigHashes>& kept, const SigHashes& collection,
                                         const SigHashes& copy, const std::vector<bool>& cameIn) {
  const std::optional<std::size_t> collectionAt = LastKept(kept, collection);
  const std::optional<std::size_t> copyAt = LastKept(kept, copy);
  std::optional<std::size_t> best;
  std::int64_t bestScore = 0;
  const auto tryForeign = [&](const SigHashes& foreign, std::size_t localAt) {
    const std::unordered_map<std::uint64_t, std::int64_t> shown = CountsOf(foreign);
    const auto countShown = [&shown](std::uint64_t hash) {
      const auto found = shown.find(hash);
      return found == shown.end() ? 0 : found->second;
    };
    std::size_t oldest = 0;  // the last version that came in before the local side
    for (std::size_t j = 0; j < localAt && j < cameIn.size(); ++j) {
      if (cameIn[j]) oldest = j;
    }
    std::int64_t score = 0;
    for (std::size_t j = 0; j < localAt; ++j) {
      if (j > 0) score += StepShown(kept[j - 1], kept[j], countShown);
      if (j < oldest || kept[j] == collection || kept[j] == copy) continue;
      if (!best || score > bestScore) {
        best = j;
        bestScore = score;
      }
    }
  };
  if (collectionAt && (!copyAt || *collectionAt < *copyAt)) {
    tryForeign(copy, *collectionAt);
  } else if (copyAt) {
    tryForeign(collection, *copyAt);
  } else {
    tryForeign(copy, kept.size());
    tryForeign(collection, kept.size());
  }
  return best;
}

}  // namespace tessivo
