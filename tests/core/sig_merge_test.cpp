// The three-way merge of a collection and a conflict copy, and the search for
// the version both machines last had among the versions this machine kept.

#include "store/sig_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessivo::test {
namespace {

using Texts = std::vector<std::string>;

// Rows of short texts are hashed under one fixed key and given to MergeSigs or FindMergeBase, and
// the outcome is compared with the row's expected texts or index. One key has to serve the base
// and both sides, because sigs are matched by their hashes. The merge tests hand over the base
// directly, while the search tests hand over a list of kept versions and expect the position of
// the right one.
const UserHashKey kKey{0x0123456789abcdefull, 0xfedcba9876543210ull};

SigHashes Hashes(const Texts& texts) {
  return HashesOf(kKey, std::vector<std::string_view>(texts.begin(), texts.end()));
}

// The side is built from views into texts and the tail, so both must outlive the merge that uses
// it. The table's rows do, and temporaries last until the end of the full expression.
MergeSide Side(const Texts& texts, std::string_view afterEndMark = {}) {
  return MergeSide{std::vector<std::string_view>(texts.begin(), texts.end()), Hashes(texts), afterEndMark};
}

struct MergeCase {
  const char* name;
  // No base and an empty base are different inputs: std::nullopt becomes a null pointer, Texts{} a
  // base that held no sigs.
  std::optional<Texts> base;  // none: no base was found
  Texts collection;
  Texts copy;
  Texts merged;
  std::string collectionTail = {};
  std::string copyTail = {};
  std::string mergedTail = {};
};

// The expected order is the collection's, with each addition from the copy placed behind the sig
// it follows there. Without a base, {a, b, x} and {a, c, x} give {a, c, b, x}: c follows a in the
// copy, so it goes between a and b. An addition with nothing before it goes to the front, which is
// why the empty base gives {b, a}.
TEST(SigMerge, FollowsTheRulesForEachChangeOnEachSide) {
  // Equal sigs are counted, not just found. From three copies of a, one side keeps two and the
  // other one: the deletions are 1 and 2, the larger counts, and 3 - 2 = 1 remains. Changes in
  // opposite directions add up: from two copies, one more here and one fewer there give 2 + 1 - 1
  // = 2.
  const MergeCase cases[] = {
      {"added on both sides, different sigs", Texts{"a", "b"}, {"a", "x", "b"}, {"a", "b", "y"}, {"a", "x", "b", "y"}},
      {"the same sig added on both sides is kept once", Texts{"a"}, {"a", "x"}, {"a", "x"}, {"a", "x"}},
      {"added here, deleted there", Texts{"a", "b", "c"}, {"a", "b", "c", "x"}, {"a", "c"}, {"a", "c", "x"}},
      {"deleted here, added there", Texts{"a", "b", "c"}, {"b", "c"}, {"a", "y", "b", "c"}, {"y", "b", "c"}},
      {"deleted on both sides", Texts{"a", "b", "c"}, {"a", "c"}, {"a", "c"}, {"a", "c"}},
      {"different sigs deleted on each side", Texts{"a", "b", "c"}, {"b", "c"}, {"a", "c"}, {"c"}},
      {"an addition goes after its neighbour in the copy",
       Texts{"a", "b", "c"},
       {"a", "b", "c", "x"},
       {"a", "y", "z", "b", "c"},
       {"a", "y", "z", "b", "c", "x"}},
      {"an addition before every sig of the copy goes first",
       Texts{"a", "b"},
       {"a", "b"},
       {"y", "a", "b"},
       {"y", "a", "b"}},
      {"an addition after a sig deleted here follows the sig before that",
       Texts{"a", "b", "c"},
       {"a", "c"},
       {"a", "b", "y", "c"},
       {"a", "y", "c"}},
      {"no base: every sig of both, once where both hold it",
       std::nullopt,
       {"a", "b", "x"},
       {"a", "c", "x"},
       {"a", "c", "b", "x"}},
      {"the base older than both: a sig both added since is there once",
       Texts{"a"},
       {"a", "b", "x"},
       {"a", "b", "y"},
       {"a", "b", "y", "x"}},
      {"an empty base: both sides added everything", Texts{}, {"a"}, {"b"}, {"b", "a"}},
      {"an empty collection: everything deleted here, an addition there", Texts{"a", "b"}, {}, {"a", "b", "y"}, {"y"}},
      {"an empty copy without a base", std::nullopt, {"a"}, {}, {"a"}},
      {"both empty", Texts{"a"}, {}, {}, {}},
      {"copies of one sig added on both sides: the larger addition",
       Texts{"a"},
       {"a", "a"},
       {"a", "a", "a"},
       {"a", "a", "a"}},
      {"copies of one sig deleted on both sides: the larger deletion", Texts{"a", "a", "a"}, {"a", "a"}, {"a"}, {"a"}},
      {"a copy added here and one deleted there: both changes", Texts{"a", "a"}, {"a", "a", "a"}, {"a"}, {"a", "a"}},
      {"the collection's bytes after Ctrl-Z are kept",
       Texts{"a"},
       {"a"},
       {"a", "y"},
       {"a", "y"},
       "\x1a"
       "here",
       "\x1a"
       "there",
       "\x1a"
       "here"},
      {"else the copy's",
       Texts{"a"},
       {"a"},
       {"a"},
       {"a"},
       "",
       "\x1a"
       "there",
       "\x1a"
       "there"},
  };
  for (const MergeCase& c : cases) {
    const SigHashes base = c.base ? Hashes(*c.base) : SigHashes();
    const MergeResult result =
        MergeSigs(c.base ? &base : nullptr, Side(c.collection, c.collectionTail), Side(c.copy, c.copyTail));
    EXPECT_EQ(Texts(result.texts.begin(), result.texts.end()), c.merged) << c.name;
    EXPECT_EQ(result.afterEndMark, c.mergedTail) << c.name;
    EXPECT_EQ(result.baseFound, c.base.has_value()) << c.name;
  }
}

TEST(SigMerge, CountsWhatCameInAndWentOut) {
  const SigHashes base = Hashes({"a", "b", "c"});
  // The copy brings y and z into the collection and takes a out of it, hence broughtIn 2 and
  // removed 1. Only x is new on this side.
  const MergeResult result = MergeSigs(&base, Side({"a", "b", "c", "x"}), Side({"b", "c", "y", "z"}));
  EXPECT_EQ(result.broughtIn, 2u);
  EXPECT_EQ(result.removed, 1u);
  EXPECT_EQ(result.addedHere, 1u);
  EXPECT_EQ(result.addedThere, 2u);
  EXPECT_EQ(result.deleted, 1u);
}

// The histories of the cases a sync engine makes, as this machine kept them.
struct BaseCase {
  const char* name;
  std::vector<Texts> kept;  // oldest first
  Texts collection;
  Texts copy;
  std::optional<std::size_t> base;
  // Most rows leave this empty although they keep several versions, so FindMergeBase has to accept
  // fewer flags than versions.
  std::vector<bool> cameIn = {};  // per kept version: it came in from outside
};

TEST(FindMergeBase, FindsTheVersionBothMachinesLastHad) {
  const Texts v0{"a"}, v1{"a", "b"}, synced{"a", "b", "c"};
  const Texts local{"a", "b", "c", "mine"}, local2{"b", "c", "mine"};
  const Texts remote{"a", "b", "c", "theirs"};
  // Several saves here since the sync, one of them the same add the other machine made.
  const Texts shared{"1", "2", "3"}, withA{"1", "2", "3", "a"}, withBoth{"1", "2", "3", "a", "both"};
  // With withBoth as the base, the sig "a" would look deleted by the other machine, which never
  // had it, and the merge would drop an addition made here. Against shared, "a" is an addition and
  // stays.
  const Texts mineNow{"1", "3", "a", "both"}, theirsNow{"1", "2", "x", "both"};
  // The other machine deleted b, added just before the sync: as far as the
  // versions tell, b may as well have been added here after it, so the older
  // base is taken and b comes back rather than a sig added here being lost.
  const Texts deletedB{"a", "c", "theirs"};
  const BaseCase cases[] = {
      {"this machine edited after the last sync; the copy is the other machine's",
       {v0, v1, synced, local, local2},
       local2,
       remote,
       2},
      {"the copy is this machine's own older edit, the collection the other machine's",
       {v0, v1, synced, local},
       remote,
       local,
       2},
      {"the same after a load here kept the other machine's version too",
       {v0, v1, synced, local, remote},
       remote,
       local,
       2},
      {"several edits here since the sync", {synced, local, local2}, remote, local2, 0},
      {"the same add on both sides does not make a later version the base",
       {shared, withA, withBoth, mineNow},
       theirsNow,
       mineNow,
       0},
      {"a sig deleted there that was added just before the sync", {v0, v1, synced, local}, deletedB, local, 0},
      {"the same when the synced version came in from the other machine: b stays deleted",
       {v0, v1, synced, local},
       deletedB,
       local,
       2,
       {false, false, true, false}},
      {"a version that came in before the local side, never the foreign side's own",
       {v0, synced, local, deletedB},
       deletedB,
       local,
       1,
       {false, true, false, true}},
      {"nothing kept", {}, local, remote, std::nullopt},
      {"nothing kept but the two sides", {local, remote}, remote, local, std::nullopt},
  };
  for (const BaseCase& c : cases) {
    std::vector<SigHashes> kept;
    for (const Texts& v : c.kept) kept.push_back(Hashes(v));
    // The result is an index into kept, oldest first: 2 in the first row means synced. Versions
    // equal to one of the two sides do not serve as a base, so the last row expects none.
    EXPECT_EQ(FindMergeBase(kept, Hashes(c.collection), Hashes(c.copy), c.cameIn), c.base) << c.name;
  }
}

}  // namespace
}  // namespace tessivo::test
