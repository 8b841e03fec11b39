// The readers of the program's own files take regular files only, never wait
// on a FIFO, and stop at a bound that fits the file's job.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "core/options_apply.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/sigsdb_reader.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;
using test::WriteBytes;

int CodeOf(const std::function<void()>& read) {
  try {
    read();
    return 0;
  } catch (const IOError& e) {
    return e.code();
  }
}

struct KindRow {
  const char* Name;
  const char* Path;  // "fifo" and "folder" are made in the test's folder
};

class NotARegularFile : public ::testing::TestWithParam<KindRow> {
 protected:
  TempDir dir_;
  std::string Path() {
    const std::string kind = GetParam().Path;
    if (kind == "fifo") {
      const std::string fifo = dir_.file("fifo");
      EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
      return fifo;
    }
    if (kind == "folder") return dir_.path();
    return kind;
  }
};

// A FIFO with no writer would block an ordinary open; a device never ends.
TEST_P(NotARegularFile, IsRefusedAtOnceByEveryReaderOfTheProgramsFiles) {
  const std::string path = Path();
  EXPECT_EQ(CodeOf([&] { ReadFileBytes(path); }), iocode::NotRegularFile);
  EXPECT_EQ(CodeOf([&] { ReadFileIntoBuffer(path); }), iocode::NotRegularFile);
  EXPECT_EQ(CodeOf([&] { SigsDBReader reader(path); }), iocode::NotRegularFile);
  // Options' OK would otherwise take a FIFO for an empty collection to be made anew.
  EXPECT_EQ(CodeOf([&] { LookAtSigsDBFile(path); }), iocode::NotRegularFile);
  if (GetParam().Path != std::string("folder")) {
    EXPECT_EQ(CodeOf([&] { TryReadTextFile(path, 1024); }), iocode::NotRegularFile);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile,
                         ::testing::Values(KindRow{"fifo", "fifo"}, KindRow{"zeroDevice", "/dev/zero"},
                                           KindRow{"folder", "folder"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ReadFileBytes, FileOverItsBoundIsTooLargeAtItsBoundIsRead) {
  TempDir dir;
  const std::string path = dir.file("settings");
  WriteBytes(path, std::string(100, 'x'));
  EXPECT_EQ(ReadWholeFile(path, 100).size(), 100u);
  EXPECT_EQ(CodeOf([&] { ReadWholeFile(path, 99); }), iocode::FileTooLarge);
  EXPECT_EQ(CodeOf([&] { TryReadTextFile(path, 99); }), iocode::FileTooLarge);
}

TEST(ReadInChunks, StreamsAreTakenWhereAskedForAndStopWhenTheReaderSaysSo) {
  std::size_t seen = 0;
  ReadInChunks("/dev/zero", ReadableKinds::RegularFileOrStream, [&](std::string_view chunk) {
    seen += chunk.size();
    return seen < 200000;
  });
  EXPECT_GE(seen, 200000u);
  EXPECT_EQ(
      CodeOf([] { ReadInChunks("/dev/zero", ReadableKinds::RegularFile, [](std::string_view) { return false; }); }),
      iocode::NotRegularFile);
}

}  // namespace
}  // namespace tessivo
