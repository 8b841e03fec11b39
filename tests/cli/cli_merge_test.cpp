// conflicts and merge: the copies a sync engine left beside the collection,
// listed, merged by what no change log knows, and moved to the trash.

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

class CliMerge : public CliTest {
 protected:
  void SetUp() override { WriteIni("N", "-"); }
  const std::string syncthingCopy_ = dir_.file("sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  const std::string dropboxCopy_ = dir_.file("sigs (laptop's conflicted copy 2026-12-15).sdb");
  std::string Listing() const { return Run({"list"}).Out; }
};

TEST_F(CliMerge, ListsTheConflictCopiesOnePathALine) {
  WriteSigs({"a"});
  EXPECT_EQ(Run({"conflicts"}).Out, "");
  WriteBytes(dropboxCopy_, "");
  WriteBytes(syncthingCopy_, "");
  WriteBytes(dir_.file("other.sync-conflict-20261215-013012-ABCDEF7.sdb"), "");
  const CliResult r = Run({"conflicts"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, dropboxCopy_ + "\n" + syncthingCopy_ + "\n");
}

TEST_F(CliMerge, ACopyWithoutALogOnlyAddsWhatNoLogKnowsAndAMergeTwiceChangesNothing) {
  // An edit here (one added, one deleted, both logged) and a copy that a
  // machine without logs left: its "theirs" comes in, its stale "one" (deleted
  // here) and its missing "two" change nothing.
  WriteSigs({"one", "two", "three"});
  ASSERT_EQ(Run({"add", "mine"}).Status, 0);
  ASSERT_EQ(Run({"delete", "1"}).Status, 0);
  WriteBytes(syncthingCopy_, SigsDBOf({"one", "three", "theirs"}));

  const CliResult r = Run({"merge"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const std::string noLog = " (no log describes it: only what it had more was added, nothing deleted)\n";
  EXPECT_EQ(r.Out, syncthingCopy_ + " merged: 1 sig brought in, 4 sigs in all; the copy is in the trash" + noLog);
  EXPECT_EQ(Listing(), "1\ttwo\n2\tthree\n3\ttheirs\n4\tmine\n");
  EXPECT_FALSE(Exists(syncthingCopy_));
  const std::string trashed = dir_.file(".data/Trash/files/sigs.sync-conflict-20261215-013012-ABCDEF7.sdb");
  EXPECT_EQ(ReadBytes(trashed), SigsDBOf({"one", "three", "theirs"}));

  // The trash could not take it, or a kill came between: merged again, nothing changes.
  std::filesystem::rename(trashed, syncthingCopy_);
  EXPECT_EQ(Run({"merge"}).Out,
            syncthingCopy_ + " merged: 0 sigs brought in, 4 sigs in all; the copy is in the trash" + noLog);
  EXPECT_EQ(Listing(), "1\ttwo\n2\tthree\n3\ttheirs\n4\tmine\n");
}

TEST_F(CliMerge, RefusesALinkAnythingButAFileAndAnEmptyCopyDeletesNothing) {
  WriteSigs({"one", "two"});
  WriteBytes(dir_.file("private"), SigsDBOf({"secret"}));
  std::filesystem::create_symlink(dir_.file("private"), syncthingCopy_);
  CliResult r = Run({"merge", syncthingCopy_});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("is a symbolic link"), std::string::npos) << r.Err;
  std::filesystem::remove(syncthingCopy_);
  std::filesystem::create_directory(syncthingCopy_);
  EXPECT_NE(Run({"merge", syncthingCopy_}).Err.find("not a regular file"), std::string::npos);
  std::filesystem::remove(syncthingCopy_);

  WriteBytes(dropboxCopy_, "");
  r = Run({"merge"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(Listing(), "1\tone\n2\ttwo\n");
}

TEST_F(CliMerge, AFileThatCannotBeReadOrIsTheCollectionChangesNothing) {
  WriteSigs({"one"});
  EXPECT_EQ(Run({"merge", dir_.file("missing.sdb")}).Status, 1);
  std::filesystem::create_hard_link(db_, dir_.file("linked.sdb"));
  for (const std::string& same : {db_, dir_.file("linked.sdb")}) {
    const CliResult r = Run({"merge", same});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("is the SigsDB file itself"), std::string::npos) << r.Err;
  }
  EXPECT_EQ(Listing(), "1\tone\n");
  EXPECT_TRUE(Exists(db_));
  EXPECT_EQ(Run({"merge", "a", "b"}).Status, 2);
}

}  // namespace
}  // namespace tessivo::test
