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
std::size_t Distance(SigHashes a, SigHashes b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::size_t shared = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++shared, ++i, ++j;
    }
  }
  return a.size() + b.size() - 2 * shared;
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
// one line of kept versions, ... B, L1, ..., and each side is either a version
// this machine wrote (kept) or one the engine brought from the other machine
// (kept only once a program of ours loaded it, after this machine's own
// edits). A side this machine never kept is the foreign one; when both were
// kept, the one kept later (the engine names the side with the older time the
// conflict copy, so this may be the collection, this machine's edit then
// being in the copy); when neither, the copy.
//
// Every version between B and either side differs from the two sides by
// exactly their differences from each other, d(c, v) + d(k, v) = d(c, k); a
// version before B also by what changed since then and was not undone on both
// sides, so the sum is larger. Among the versions with the smallest sum the
// base is the one nearest the foreign side, which is B (the newer ones carry
// this machine's edits too), ties to the older. The foreign side alone would
// not do: when the other machine deleted a sig added just before B, an older
// version looks as near to it as B, and merging against it would bring the
// deleted sig back. Only versions kept before the foreign side can be what it
// grew from, and neither side is ever the base: the engine makes a conflict
// copy only when both machines changed the file, so neither grew from the
// other, and taking one for the base would take the other machine's edits
// for no edits and lose them.
std::optional<std::size_t> FindMergeBase(const std::vector<SigHashes>& kept, const SigHashes& collection,
                                         const SigHashes& copy) {
  const std::optional<std::size_t> collectionAt = LastKept(kept, collection);
  const std::optional<std::size_t> copyAt = LastKept(kept, copy);
  const bool collectionForeign = collectionAt ? copyAt && *collectionAt > *copyAt : copyAt.has_value();
  const SigHashes& foreign = collectionForeign ? collection : copy;
  const std::optional<std::size_t> foreignAt = collectionForeign ? collectionAt : copyAt;
  const std::size_t candidates = foreignAt ? *foreignAt : kept.size();

  const SigHashes& other = collectionForeign ? copy : collection;
  std::optional<std::size_t> best;
  std::pair<std::size_t, std::size_t> bestDistances;  // the sum, then to the foreign side
  for (std::size_t i = 0; i < candidates; ++i) {
    if (kept[i] == foreign || kept[i] == other) continue;
    const std::size_t toForeign = Distance(kept[i], foreign);
    const std::pair<std::size_t, std::size_t> distances{toForeign + Distance(kept[i], other), toForeign};
    if (!best || distances < bestDistances) {
      best = i;
      bestDistances = distances;
    }
  }
  return best;
}

}  // namespace tessivo
