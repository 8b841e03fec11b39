// The SigsDB file read in pieces for looking at it: the same records as the
// store's rule gives for the whole file, and a file cut short by another
// program while it is open ends the data early instead of killing the process.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/io_error.h"
#include "store/sigsdb_format.h"
#include "store/sigsdb_reader.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

std::vector<std::pair<std::uint64_t, std::string>> Scanned(const SigsDBReader& reader) {
  std::vector<std::pair<std::uint64_t, std::string>> records;
  reader.Scan([&](std::uint64_t offset, std::string_view text) { records.emplace_back(offset, text); });
  return records;
}

// Records that straddle the reader's 1 MiB pieces, 1201-byte cuts and an end mark.
TEST(SigsDBReader, ScanAgreesWithTheRecordRuleAcrossPieces) {
  std::string bytes;
  for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) {
    bytes += std::string(static_cast<std::size_t>(i * 37 % 1500), static_cast<char>('a' + i % 26));
    if (i % 5 != 0) bytes += '\0';
  }
  for (const std::string& file : {bytes, bytes.substr(0, 2 * 1024 * 1024 + 3) + "\x1a"
                                                                                "after"}) {
    test::TempDir dir;
    test::WriteBytes(dir.file("db.sdb"), file);
    std::vector<std::pair<std::uint64_t, std::string>> expected;
    const char* start = file.data();
    ForEachSigsDBRecordOfData(DataBeforeCtrlZ(file), [&](std::string_view text) {
      expected.emplace_back(static_cast<std::uint64_t>(text.data() - start), text);
    });
    const SigsDBReader reader(dir.file("db.sdb"));
    EXPECT_EQ(Scanned(reader), expected);
    for (const auto& [offset, text] : expected) {
      const std::optional<SigsDBRecordAt> at = reader.RecordAt(offset, DataBeforeCtrlZ(file).size());
      if (offset > 0 && file[offset - 1] != '\0') continue;  // after a 1201-byte cut: not told by its start
      ASSERT_TRUE(at) << offset;
      EXPECT_EQ(at->Text, text);
    }
  }
}

TEST(SigsDBReader, AFileCutWhileItIsOpenEndsEarly) {
  test::TempDir dir;
  const std::string path = dir.file("db.sdb");
  test::WriteBytes(path, "one\0two\0three\0"s);
  const SigsDBReader reader(path);
  ASSERT_EQ(::truncate(path.c_str(), 5), 0);
  EXPECT_FALSE(reader.RecordAt(8, 14)) << "the record is gone";
  EXPECT_EQ(Scanned(reader), (std::vector<std::pair<std::uint64_t, std::string>>{{0, "one"}, {4, "t"}}));
}

TEST(SigsDBReader, OnlyARegularFileIsRead) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(SigsDBReader{fifo}, IOError) << "opening does not wait for a writer";
  EXPECT_THROW(SigsDBReader{dir.path()}, IOError);
  EXPECT_THROW(SigsDBReader{dir.file("missing")}, IOError);
}

}  // namespace
}  // namespace tessivo
