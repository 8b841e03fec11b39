#pragma once
// The three-way merge of a collection and a conflict copy of it, against the
// version both machines last had (the base), and the search for that base
// among the versions this machine kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "store/kept_versions.h"

namespace tessivo {

// One side of a merge: its sigs in file order with their hashes (under the
// key of the kept versions), and its bytes from its first Ctrl-Z on.
struct MergeSide {
  std::vector<std::string_view> texts;
  SigHashes hashes;
  std::string_view afterEndMark;
};

// How a side changed one sig since the base: more copies of it, as many, fewer.
enum class SigChange { Added, Same, Deleted };

// The rule for one distinct sig, given its copies in the base (b), the
// collection (c) and the conflict copy (k).
enum class MergeRule {
  Larger,   // both added: the larger addition, so a sig added on both sides is there once
  Smaller,  // both deleted: the larger deletion
  Both,     // otherwise each side's change is made: b + (c - b) + (k - b), never below 0
};

struct MergeRuleRow {
  SigChange collection;
  SigChange copy;
  MergeRule rule;
};

// Every pair of changes and its rule.
inline constexpr MergeRuleRow kMergeRules[] = {
    {SigChange::Added, SigChange::Added, MergeRule::Larger},
    {SigChange::Added, SigChange::Same, MergeRule::Both},
    {SigChange::Added, SigChange::Deleted, MergeRule::Both},
    {SigChange::Same, SigChange::Added, MergeRule::Both},
    {SigChange::Same, SigChange::Same, MergeRule::Both},
    {SigChange::Same, SigChange::Deleted, MergeRule::Both},
    {SigChange::Deleted, SigChange::Added, MergeRule::Both},
    {SigChange::Deleted, SigChange::Same, MergeRule::Both},
    {SigChange::Deleted, SigChange::Deleted, MergeRule::Smaller},
};

// The copies of one sig the merge keeps.
std::int64_t MergedCount(std::int64_t base, std::int64_t collection, std::int64_t copy);

struct MergeResult {
  std::vector<std::string_view> texts;  // the merged sigs, viewing the sides' texts
  std::string_view afterEndMark;        // the collection's, else the copy's
  bool baseFound = false;
  std::size_t broughtIn = 0;   // sigs of the copy added to the collection
  std::size_t removed = 0;     // sigs of the collection left out, deleted on the copy's side
  std::size_t addedHere = 0;   // since the base, in the collection
  std::size_t addedThere = 0;  // since the base, in the copy
  std::size_t deleted = 0;     // since the base, on either side
};

// Merges copy into collection. Without a base every sig of either side is
// kept (as a base with no sig gives). The collection's order is kept; a sig
// the copy adds goes right after the sig before it in the copy that the
// merge keeps (first when there is none).
MergeResult MergeSigs(const SigHashes* base, const MergeSide& collection, const MergeSide& copy);

// The kept version to merge collection and copy against (an index into
// kept, oldest first), or none when nothing was kept. cameIn marks the kept
// versions that came in from outside (KeptHistory); none when not known.
std::optional<std::size_t> FindMergeBase(const std::vector<SigHashes>& kept, const SigHashes& collection,
                                         const SigHashes& copy, const std::vector<bool>& cameIn = {});

}  // namespace tessivo
