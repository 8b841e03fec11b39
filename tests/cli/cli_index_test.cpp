// The record index in the cache folder: written there (never beside the
// collection), used while it fits, and never the cause of a wrong count, a
// wrong sig or a failure when it is stale, cut, foreign, damaged or cannot be written.

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "cli_fixture.h"
#include "store/sigsdb_index.h"
#include "store/sigsdb_reader.h"

namespace tessivo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class CliIndex : public CliTest {
 protected:
  void SetUp() override {
    WriteIni("N", "-");
    WriteSigs({"one", "two", "three"});  // records at 0, 4 and 8; the data ends at 14
    WaitPastClockTick();
  }
  // A scan of a file changed within a tick of the file system's clock makes no
  // index: the file could change again unseen.
  static void WaitPastClockTick() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }
  std::string CacheFolder() const { return CacheFolderOf(dir_.path()) + "/tessivo"; }
  std::vector<std::string> IndexFiles() const {
    std::vector<std::string> files;
    if (fs::exists(CacheFolder()))
      for (const auto& entry : fs::directory_iterator(CacheFolder()))
        if (entry.path().extension() == ".idx") files.push_back(entry.path().string());
    return files;
  }
  std::string IndexFile() const { return IndexFiles().at(0); }
  // What a genuine scan of the collection found, as if it had run just now.
  SigsDBScanFacts Facts(std::vector<std::uint64_t>& offsets, std::uint64_t dataEnd) const {
    SigsDBReader reader(db_);
    return SigsDBScanFacts{reader.Identity(), reader.OpenedAt(), offsets, dataEnd};
  }
  UserHashKey Key() const { return LoadUserHashKey(CacheFolder()).value(); }
  // What the three sigs read as, whatever the index says.
  void ExpectTheTruth(const std::string& why) const {
    EXPECT_EQ(Run({"count"}).Out, "3\n") << why;
    for (int n = 1; n <= 3; ++n) {
      CliResult r = Run({"show", std::to_string(n)});
      EXPECT_EQ(r.Status, 0) << why << ": " << r.Err;
      EXPECT_EQ(r.Out, std::vector<std::string>({"one\n", "two\n", "three\n"})[static_cast<std::size_t>(n - 1)]) << why;
    }
    CliResult r = Run({"random"});
    const std::string sig = r.Out.substr(0, r.Out.find('\n'));  // the frame of the sig follows it
    EXPECT_TRUE(sig == "one" || sig == "two" || sig == "three") << why << ": " << r.Out;
  }
};

TEST_F(CliIndex, IsMadeInTheCacheFolderAndUsedWhileTheCollectionStaysAsItIs) {
  EXPECT_EQ(Run({"count"}).Out, "3\n");
  ASSERT_EQ(IndexFiles().size(), 1u);
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "sigs.sdb" || name == "Tessivo.ini" || name.starts_with("."))
        << "beside the collection: " << name;
  }
  struct stat before {};
  ASSERT_EQ(::stat(IndexFile().c_str(), &before), 0);
  EXPECT_EQ(Run({"show", "2"}).Out, "two\n");
  struct stat after {};
  ASSERT_EQ(::stat(IndexFile().c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "an index that fits is read, not made again";

  ASSERT_EQ(Run({"add", "four"}).Status, 0);
  EXPECT_EQ(Run({"count"}).Out, "4\n") << "a changed collection makes its index stale";
  WaitPastClockTick();
  EXPECT_EQ(Run({"count"}).Out, "4\n");
  EXPECT_EQ(Run({"show", "4"}).Out, "four\n");
}

struct DamageRow {
  const char* Name;
  // Replaces the index bytes; given the genuine ones, this user's key and the
  // facts of a genuine scan with the offsets {0, 4, 8} and the end 14.
  std::function<std::string(const std::string& genuine, const UserHashKey& key, SigsDBScanFacts facts)> Damage;
};

class DamagedIndex : public CliIndex, public ::testing::WithParamInterface<DamageRow> {};

TEST_P(DamagedIndex, NeverChangesWhatIsPrinted) {
  ASSERT_EQ(Run({"count"}).Status, 0);
  const std::string genuine = ReadBytes(IndexFile());
  std::vector<std::uint64_t> offsets{0, 4, 8};
  WriteBytes(IndexFile(), GetParam().Damage(genuine, Key(), Facts(offsets, 14)));
  ExpectTheTruth(GetParam().Name);
  ExpectTheTruth(std::string(GetParam().Name) + ", once made again");
}

// An index sealed with this user's key whose records are not the file's: what
// can be checked against the file is, so even the program's own mistake
// cannot print a wrong sig.
const auto Sealed = [](std::vector<std::uint64_t> offsets, std::uint64_t dataEnd) {
  return [=](const std::string&, const UserHashKey& key, SigsDBScanFacts facts) {
    facts.Offsets = offsets;
    facts.DataEnd = dataEnd;
    return SigsDBIndexBytes(key, facts);
  };
};

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedIndex,
    ::testing::Values(
        DamageRow{"empty", [](const std::string&, const UserHashKey&, SigsDBScanFacts) { return std::string(); }},
        DamageRow{"cutShort",
                  [](const std::string& g, const UserHashKey&, SigsDBScanFacts) { return g.substr(0, g.size() - 5); }},
        DamageRow{"garbage", [](const std::string& g, const UserHashKey&,
                                SigsDBScanFacts) { return std::string(g.size(), '\xff'); }},
        DamageRow{"anotherKey",
                  [](const std::string&, const UserHashKey&, SigsDBScanFacts facts) {
                    return SigsDBIndexBytes(UserHashKey{1, 2}, facts);
                  }},
        DamageRow{"headerChangedAfterSealing",
                  [](const std::string& g, const UserHashKey&, SigsDBScanFacts) {
                    std::string bytes = g;
                    bytes[8 + 8 * 8] ^= 1;  // the count
                    return bytes;
                  }},
        DamageRow{"otherCollection",
                  [](const std::string&, const UserHashKey& key, SigsDBScanFacts facts) {
                    facts.Identity.Inode += 1;
                    return SigsDBIndexBytes(key, facts);
                  }},
        DamageRow{"staleModificationTime",
                  [](const std::string&, const UserHashKey& key, SigsDBScanFacts facts) {
                    facts.Identity.MtimeNanoseconds ^= 1;
                    return SigsDBIndexBytes(key, facts);
                  }},
        DamageRow{"staleChangeTime",
                  [](const std::string&, const UserHashKey& key, SigsDBScanFacts facts) {
                    facts.Identity.CtimeNanoseconds ^= 1;
                    return SigsDBIndexBytes(key, facts);
                  }},
        DamageRow{"scannedWithinAClockTickOfAChange",
                  [](const std::string&, const UserHashKey& key, SigsDBScanFacts facts) {
                    facts.OpenedAt = facts.Identity.CtimeSeconds * 1'000'000'000 + facts.Identity.CtimeNanoseconds;
                    return SigsDBIndexBytes(key, facts);
                  }},
        DamageRow{"offsetInsideARecord", Sealed({0, 5, 8}, 14)}, DamageRow{"offsetPastTheData", Sealed({0, 4, 99}, 14)},
        DamageRow{"fewerRecords", Sealed({0, 4}, 14)}, DamageRow{"moreRecords", Sealed({0, 4, 8, 14}, 20)},
        DamageRow{"dataEndInsideARecord", Sealed({0, 4, 8}, 12)}, DamageRow{"noRecords", Sealed({}, 0)}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(CliIndex, ACollectionChangedInPlaceWithItsSizeIsReadAgain) {
  ASSERT_EQ(Run({"count"}).Status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(db_.c_str(), &st), 0);
  WriteBytes(db_, SigsDBOf({"uno", "dos", "tres!"}));  // the same 14 bytes, the same inode
  // The modification time set back to what it was: only the change time tells.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, db_.c_str(), times, 0), 0);
  EXPECT_EQ(Run({"show", "3"}).Out, "tres!\n");
}

TEST_F(CliIndex, ACacheFolderThatCannotBeWrittenCostsNothingButSpeed) {
  WriteBytes(CacheFolderOf(dir_.path()), "a file where the cache folder should be");
  for (const char* command : {"count", "random"}) {
    CliResult r = Run({command});
    EXPECT_EQ(r.Status, 0) << command;
    EXPECT_EQ(r.Err, "") << command;
  }
  EXPECT_EQ(Run({"show", "3"}).Out, "three\n");
}

TEST_F(CliIndex, ASigAfterOneCutAt1201BytesIsFoundByScanAndByIndex) {
  WriteSigs({"one", std::string(1201, 'x'), "after", "last"});
  WaitPastClockTick();
  for (int run = 0; run < 2; ++run) {
    CliResult r = Run({"show", "3"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "after\n");
  }
}

TEST_F(CliIndex, AnEndMarkEndsTheIndexedRecordsToo) {
  WriteBytes(db_,
             "one\0two\0\x1a"
             "three\0"s);
  WaitPastClockTick();
  EXPECT_EQ(Run({"count"}).Out, "2\n");
  EXPECT_EQ(Run({"count"}).Out, "2\n");
  CliResult r = Run({"show", "3"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("holds 2 sigs"), std::string::npos) << r.Err;
  // An index that no scan of this user's made, counting the record after the
  // end mark: nothing in the file can disprove it without reading it whole.
  std::vector<std::uint64_t> offsets{0, 4, 9};
  WriteBytes(IndexFile(), SigsDBIndexBytes(UserHashKey{7, 7}, Facts(offsets, 15)));
  EXPECT_EQ(Run({"show", "3"}).Status, 1);
  EXPECT_EQ(Run({"count"}).Out, "2\n");
}

}  // namespace
}  // namespace tessivo::test
