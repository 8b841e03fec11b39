// conflicts and merge: the copies a sync engine left beside the collection,
// listed, merged against the version both machines last had, and moved to
// the trash.

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

class CliMerge : public CliTest {
 protected:
  void SetUp() override { WriteIni("N", "-"); }
  const std::string syncthingCopy = dir.file("sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  const std::string dropboxCopy = dir.file("sigs (laptop's conflicted copy 2026-12-15).sdb");
  std::string Listing() const { return Run({"list"}).out; }
};

TEST_F(CliMerge, ListsTheConflictCopiesOnePathALine) {
  WriteSigs({"a"});
  EXPECT_EQ(Run({"conflicts"}).out, "");
  WriteBytes(dropboxCopy, "");
  WriteBytes(syncthingCopy, "");
  WriteBytes(dir.file("other.sync-conflict-20261215-013012-ABCDEF7.sdb"), "");
  const CliResult r = Run({"conflicts"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, dropboxCopy + "\n" + syncthingCopy + "\n");
}

TEST_F(CliMerge, KeepsEveryAdditionAndNoDeletionAgainstTheLastSharedVersion) {
  // The shared version, as this machine saw it; then an edit here (one added,
  // one deleted) and one on the other machine, which the engine left beside it.
  WriteSigs({"one", "two", "three"});
  ASSERT_EQ(Run({"count"}).status, 0);
  ASSERT_EQ(Run({"add", "mine"}).status, 0);
  ASSERT_EQ(Run({"delete", "1"}).status, 0);
  WriteBytes(syncthingCopy, SdbOf({"one", "three", "theirs"}));

  const CliResult r = Run({"merge"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            syncthingCopy + " merged: 1 sig brought in, 1 sig removed, 3 sigs in all; the copy is in the trash\n");
  EXPECT_EQ(Listing(), "1\tthree\n2\ttheirs\n3\tmine\n");
  EXPECT_FALSE(Exists(syncthingCopy));
  EXPECT_EQ(ReadBytes(dir.file(".data/Trash/files/sigs.sync-conflict-20261215-013012-ABCDEF7.sdb")),
            SdbOf({"one", "three", "theirs"}));
}

TEST_F(CliMerge, WithoutAKeptVersionKeepsEverySigAndSaysSo) {
  WriteSigs({"one", "two"});
  WriteBytes(dropboxCopy, SdbOf({"one", "three"}));
  const CliResult r = Run({"merge", dropboxCopy});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("a sig deleted on one side is back"), std::string::npos) << r.err;
  EXPECT_EQ(Listing(), "1\tone\n2\tthree\n3\ttwo\n");
  EXPECT_FALSE(Exists(dropboxCopy));
}

TEST_F(CliMerge, AFileThatCannotBeReadOrIsTheCollectionChangesNothing) {
  WriteSigs({"one"});
  EXPECT_EQ(Run({"merge", dir.file("missing.sdb")}).status, 1);
  std::filesystem::create_hard_link(db, dir.file("linked.sdb"));
  for (const std::string& same : {db, dir.file("linked.sdb")}) {
    const CliResult r = Run({"merge", same});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is the sigs database itself"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Listing(), "1\tone\n");
  EXPECT_TRUE(Exists(db));
  EXPECT_EQ(Run({"merge", "a", "b"}).status, 2);
}

}  // namespace
}  // namespace tessivo::test
