// The versions of a collection kept for a later merge: bounded, one version
// not kept twice in a row, and kept by every complete load and save.

#include "store/kept_versions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "store/sig_list.h"
#include "temp_dir.h"

namespace tessivo::test {
namespace {

class KeptVersions : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1); }
  void TearDown() override {
    KeepVersionsOfCollections(false);
    ::unsetenv("XDG_STATE_HOME");
  }
  TempDir dir;
  const std::string db = dir.file("sigs.sdb");
};

TEST_F(KeptVersions, KeepsTheNewestWithinTheBoundsAndNoneTwiceInARow) {
  for (std::uint64_t i = 0; i < kKeptVersions + 3; ++i) {
    KeepVersion(db, {i});
    KeepVersion(db, {i});
  }
  const std::vector<SigHashes> kept = ReadKeptHistory(db).versions;
  ASSERT_EQ(kept.size(), kKeptVersions);
  EXPECT_EQ(kept.front(), SigHashes{3});
  EXPECT_EQ(kept.back(), SigHashes{kKeptVersions + 2});

  // A version as large as the byte bound leaves room for itself alone.
  KeepVersion(db, SigHashes(kKeptVersionsBytes / 8 - 1, 7));
  EXPECT_EQ(ReadKeptHistory(db).versions.size(), 1u);
  KeepVersion(db, SigHashes(kKeptVersionsBytes / 8, 7));  // too large to keep
  EXPECT_EQ(ReadKeptHistory(db).versions.size(), 1u);
}

TEST_F(KeptVersions, ADamagedFileKeepsNothing) {
  KeepVersion(db, {1, 2});
  const std::string path = dir.file("state") + "/tessivo";
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.path().extension() == ".versions") {
      const std::string bytes = ReadBytes(entry.path().string());
      WriteBytes(entry.path().string(), bytes.substr(0, bytes.size() - 3));
    }
  }
  EXPECT_TRUE(ReadKeptHistory(db).versions.empty());
}

TEST_F(KeptVersions, EveryLoadAndSaveKeepsItsVersionOnceSwitchedOn) {
  WriteBytes(db, std::string("a\0b\0", 4));
  SigList list;
  list.SDBFile = db;
  LoadSigs(list);
  EXPECT_TRUE(ReadKeptHistory(db).versions.empty()) << "kept while switched off";

  KeepVersionsOfCollections(true);
  LoadSigs(list);
  InsertAfterCurrent(list, "c");
  SaveSigs(list);
  const std::optional<UserHashKey> key = VersionKey();
  ASSERT_TRUE(key);
  EXPECT_EQ(ReadKeptHistory(db).versions,
            (std::vector<SigHashes>{HashesOf(*key, {"a", "b"}), HashesOf(*key, {"a", "b", "c"})}));

  // Read again as written here: nothing new. Written by someone else, then
  // read here: kept as a version that came in.
  LoadSigs(list);
  WriteBytes(db, std::string("x\0", 2));
  LoadSigs(list);
  const KeptHistory history = ReadKeptHistory(db);
  EXPECT_EQ(history.versions.size(), 3u);
  EXPECT_EQ(history.cameIn, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace tessivo::test
