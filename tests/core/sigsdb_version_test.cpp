// Whether the collection changed, told from its stamps where they prove it and
// from a hash of its bytes where they are too fresh to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_version.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;
using test::WriteBytes;
using namespace std::string_literals;

// Longer than one tick of the file system's clock as StampsSettled counts it.
void LetStampsSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

// The hash of the file as it is, whatever its stamps say.
std::uint64_t HashOfFileNow(const std::string& path) {
  SigsDBVersion unproven = StatSigsDBVersion(path);
  unproven.TakenAt = 0;
  unproven.Hash = 1;
  return ReadSigsDBVersion(path, unproven).Hash;
}

// Rewrites the file with other bytes of the same size and puts its
// modification time back: only the change time still tells.
void RewriteKeepingSizeAndMtime(const std::string& path, const std::string& bytes) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  WriteBytes(path, bytes);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A load hashes the bytes it read instead of reading the file again: that hash
// must be the one a later look at the unchanged file computes, whatever the
// size (a part of a hash block, the reader's chunks, a buffer on huge pages).
TEST(SigsDBVersion, ALoadHashesItsBytesAsALaterReadOfTheFileDoes) {
  TempDir dir;
  for (const std::size_t records : {0u, 3u, 4u, 5000u, 400000u}) {
    SCOPED_TRACE(records);
    SigList list;
    list.SDBFile = dir.file("db.sdb");
    std::string bytes;
    for (std::size_t i = 0; i < records; ++i) bytes += "sig " + std::to_string(i) + '\0';
    WriteBytes(*list.SDBFile, bytes);
    LoadSigs(list);
    EXPECT_EQ(SerializeSigs(list), bytes);
    const std::uint64_t loaded = HashSigsDBBytes(list.Arena.Bytes.view());
    EXPECT_EQ(loaded, HashOfFileNow(*list.SDBFile));
    if (records == 0) continue;
    bytes[bytes.size() / 2] ^= 1;
    WriteBytes(*list.SDBFile, bytes);
    EXPECT_NE(loaded, HashOfFileNow(*list.SDBFile));
  }
}

TEST(SigsDBVersion, SettledStampsAreComparedWithoutReadingAndTellARewriteThatKeepsSizeAndMtime) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "one\0two\0"s);
  const SigsDBVersion fresh = ReadSigsDBVersion(path);
  EXPECT_NE(fresh.Hash, 0u) << "stamps within a tick are not trusted: the bytes are hashed";
  LetStampsSettle();
  const SigsDBVersion settled = ReadSigsDBVersion(path);
  EXPECT_EQ(settled.Hash, 0u) << "settled stamps need no read";
  EXPECT_NE(settled, fresh) << "stamps alone cannot vouch for a version taken while they were fresh";
  const SigsDBVersion checked = ReadSigsDBVersion(path, fresh);
  EXPECT_EQ(checked, fresh) << "compared with a fresh version, the bytes decide";
  EXPECT_EQ(ReadSigsDBVersion(path, settled), settled);
  EXPECT_EQ(ReadSigsDBVersion(path, settled).Hash, 0u);

  RewriteKeepingSizeAndMtime(path, "one\0twO\0"s);
  EXPECT_NE(ReadSigsDBVersion(path), settled);
  EXPECT_NE(ReadSigsDBVersion(path, settled), settled);
}

// Within a tick a change may keep every stamp; a version taken then carries
// the hash of the bytes it stood for, and the next look compares bytes.
TEST(SigsDBVersion, FreshStampsThatStayTheSameAreComparedByTheBytes) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "one\0two\0"s);
  SigsDBVersion known = ReadSigsDBVersion(path);
  known.Hash ^= 0x5a;  // the bytes it stood for were others, within the same stamps
  LetStampsSettle();
  EXPECT_NE(ReadSigsDBVersion(path, known), known);
  EXPECT_NE(ReadSigsDBVersion(path), known);
}

TEST(SigsDBVersion, ASaveTellsTheVersionItWroteAndAnotherWritersChangeRightAfterIsSeen) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, "one\0two\0"s);
  LoadSigs(list);
  InsertAfterCurrent(list, "three");
  const SigsDBVersion saved = SaveSigs(list);
  EXPECT_EQ(saved.Hash, HashSigsDBBytes("one\0two\0three\0"s));
  EXPECT_EQ(ReadSigsDBVersion(*list.SDBFile, saved), saved);
  LetStampsSettle();
  const SigsDBVersion later = ReadSigsDBVersion(*list.SDBFile, saved);
  EXPECT_EQ(later, saved);
  EXPECT_EQ(ReadSigsDBVersion(*list.SDBFile, later).Hash, 0u) << "the version kept after a check needs no read";

  const SigsDBVersion again = SaveSigs(list);
  RewriteKeepingSizeAndMtime(*list.SDBFile, "one\0two\0threE\0"s);
  EXPECT_NE(ReadSigsDBVersion(*list.SDBFile, again), again);
  LetStampsSettle();
  EXPECT_NE(ReadSigsDBVersion(*list.SDBFile, again), again);
  EXPECT_NE(ReadSigsDBVersion(*list.SDBFile), again);
}

TEST(SigsDBVersion, AMissingFileIsAVersionOfItsOwn) {
  TempDir dir;
  const std::string path = dir.file("none.sdb");
  EXPECT_EQ(ReadSigsDBVersion(path), SigsDBVersion{});
  WriteBytes(path, "");
  EXPECT_NE(ReadSigsDBVersion(path), SigsDBVersion{});
}

}  // namespace
}  // namespace tessivo
