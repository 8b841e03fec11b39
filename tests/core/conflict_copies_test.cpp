// The names sync engines give the copies they leave beside a file.

#include "store/conflict_copies.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "temp_dir.h"

namespace tessivo::test {
namespace {

// Checks which names count as a sync engine's copy of a collection, first on bare strings and then
// on a real folder. IsConflictCopyName compares two names without needing any file, while
// FindConflictCopies takes the collection's path and returns the full paths of matching files
// beside it.
TEST(ConflictCopies, KnowsTheNamesOfEachEngine) {
  // The refused rows are near misses: a date of seven digits, an empty id, something after the
  // extension, a copy without a time or with an empty name before 's. "my sigs" has no extension,
  // and "a.b.sdb" keeps a.b before the marker.
  const struct {
    const char* Collection;
    const char* Candidate;
    bool IsCopy;
  } cases[] = {
      {"sigs.sdb", "sigs.sync-conflict-20261215-013012-ABCDEF7.sdb", true},
      {"sigs.sdb", "sigs (conflicted copy 2026-12-15 013012).sdb", true},
      {"sigs.sdb", "sigs (conflicted copy anna 2026-12-15 013012).sdb", true},
      {"sigs.sdb", "sigs (laptop's conflicted copy 2026-12-15).sdb", true},
      {"sigs.sdb", "sigs (Anna's MacBook's conflicted copy 2026-12-15 (2)).sdb", true},
      {"sigs.sdb", "sigs (laptop's conflicted copy 2026-12-15) (1).sdb", true},
      {"my sigs", "my sigs.sync-conflict-20261215-013012-ABCDEF7", true},
      {"a.b.sdb", "a.b.sync-conflict-20261215-013012-XY7.sdb", true},
      {"sigs.sdb", "sigs.sdb", false},
      {"sigs.sdb", "other.sync-conflict-20261215-013012-ABCDEF7.sdb", false},
      {"sigs.sdb", "sigs.sync-conflict-2026121-013012-ABCDEF7.sdb", false},
      {"sigs.sdb", "sigs.sync-conflict-20261215-013012-.sdb", false},
      {"sigs.sdb", "sigs.sync-conflict-20261215-013012-ABCDEF7.sdb.tmp", false},
      {"sigs.sdb", "sigs (conflicted copy 2026-12-15).sdb", false},
      {"sigs.sdb", "sigs ('s conflicted copy 2026-12-15).sdb", false},
      {"sigs.sdb", "sigs (copy).sdb", false},
      {"sigs.sdb", "sigs2 (conflicted copy 2026-12-15 013012).sdb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsConflictCopyName(c.Collection, c.Candidate), c.IsCopy) << c.Candidate;
}

TEST(ConflictCopies, ListsTheRegularFilesBesideTheCollectionInOrder) {
  TempDir dir;
  WriteBytes(dir.file("sigs.sdb"), "");
  // Created later date first, so the expected order does not follow from the order of creation.
  WriteBytes(dir.file("sigs.sync-conflict-20261215-013012-BBBBBBB.sdb"), "");
  WriteBytes(dir.file("sigs.sync-conflict-20261214-013012-AAAAAAA.sdb"), "");
  WriteBytes(dir.file("notes.sync-conflict-20261214-013012-AAAAAAA.sdb"), "");
  ::mkdir(dir.file("sigs (conflicted copy 2026-12-15 013012).sdb").c_str(), 0700);
  // The folder made above has a fitting name but is no regular file, and the notes copy belongs to
  // another collection.
  EXPECT_EQ(FindConflictCopies(dir.file("sigs.sdb")),
            (std::vector<std::string>{dir.file("sigs.sync-conflict-20261214-013012-AAAAAAA.sdb"),
                                      dir.file("sigs.sync-conflict-20261215-013012-BBBBBBB.sdb")}));
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(FindConflictCopies(dir.file("gone/sigs.sdb")).empty());
}

}  // namespace
}  // namespace tessivo::test
