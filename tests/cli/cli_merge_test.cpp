// conflicts and merge: the copies a sync engine left beside the collection,
// listed, merged by what no change log knows, and moved to the trash.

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

TEST_F(CliMerge, ACopyWithoutALogOnlyAddsWhatNoLogKnowsAndAMergeTwiceChangesNothing) {
  // An edit here (one added, one deleted, both logged) and a copy that a
  // machine without logs left: its "theirs" comes in, its stale "one" (deleted
  // here) and its missing "two" change nothing.
  WriteSigs({"one", "two", "three"});
  ASSERT_EQ(Run({"add", "mine"}).status, 0);
  ASSERT_EQ(Run({"delete", "1"}).status, 0);
  WriteBytes(syncthingCopy, SigsDBOf({"one", "three", "theirs"}));

  const CliResult r = Run({"merge"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string noLog = " (no log describes it: only what it had more was added, nothing deleted)\n";
  EXPECT_EQ(r.out, syncthingCopy + " merged: 1 sig brought in, 4 sigs in all; the copy is in the trash" + noLog);
  EXPECT_EQ(Listing(), "1\ttwo\n2\tthree\n3\ttheirs\n4\tmine\n");
  EXPECT_FALSE(Exists(syncthingCopy));
  const std::string trashed = dir.file(".data/Trash/files/sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  EXPECT_EQ(ReadBytes(trashed), SigsDBOf({"one", "three", "theirs"}));

  // The trash could not take it, or a kill came between: merged again, nothing changes.
  std::filesystem::rename(trashed, syncthingCopy);
  EXPECT_EQ(Run({"merge"}).out,
            syncthingCopy + " merged: 0 sigs brought in, 4 sigs in all; the copy is in the trash" + noLog);
  EXPECT_EQ(Listing(), "1\ttwo\n2\tthree\n3\ttheirs\n4\tmine\n");
}

TEST_F(CliMerge, RefusesALinkAnythingButAFileAndAnEmptyCopyDeletesNothing) {
  WriteSigs({"one", "two"});
  WriteBytes(dir.file("private"), SigsDBOf({"secret"}));
  std::filesystem::create_symlink(dir.file("private"), syncthingCopy);
  CliResult r = Run({"merge", syncthingCopy});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is a symbolic link"), std::string::npos) << r.err;
  std::filesystem::remove(syncthingCopy);
  std::filesystem::create_directory(syncthingCopy);
  EXPECT_NE(Run({"merge", syncthingCopy}).err.find("not a regular file"), std::string::npos);
  std::filesystem::remove(syncthingCopy);

  WriteBytes(dropboxCopy, "");
  r = Run({"merge"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Listing(), "1\tone\n2\ttwo\n");
}

TEST_F(CliMerge, AFileThatCannotBeReadOrIsTheCollectionChangesNothing) {
  WriteSigs({"one"});
  EXPECT_EQ(Run({"merge", dir.file("missing.sdb")}).status, 1);
  std::filesystem::create_hard_link(db, dir.file("linked.sdb"));
  for (const std::string& same : {db, dir.file("linked.sdb")}) {
    const CliResult r = Run({"merge", same});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is the SigsDB file itself"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Listing(), "1\tone\n");
  EXPECT_TRUE(Exists(db));
  EXPECT_EQ(Run({"merge", "a", "b"}).status, 2);
}

}  // namespace
}  // namespace tessivo::test
