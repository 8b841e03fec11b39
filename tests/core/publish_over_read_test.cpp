// A write publishes only over the file its writer read: a version another
// program put at the name meanwhile (a sync program renaming its copy in, an
// editor writing in place) is never written over, and the writer is told.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_identity.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

FileIdentity IdentityAt(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return IdentityOf(st);
}

// What another program does to the file once the writer has read it.
void RenameAnotherIn(const TempDir& dir, const std::string& path) {
  WriteBytes(dir.file("engine.tmp"), "theirs");
  fs::rename(dir.file("engine.tmp"), path);
}
void WriteInPlace(const TempDir&, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "theirs", 6), 6);
  ::close(fd);
}
void Remove(const TempDir&, const std::string& path) { fs::remove(path); }
void CreateOne(const TempDir& dir, const std::string& path) { RenameAnotherIn(dir, path); }

struct Meddling {
  const char* Name;
  bool FileRead;        // the writer read a file (else it found none)
  bool HardLinked;      // the file has a second name, so it is rewritten in place
  bool DuringTheWrite;  // the other program acts while the bytes are produced, else before the write begins
  std::function<void(const TempDir&, const std::string&)> Act;
  const char* Left;  // the file at the name afterwards; nullptr: none
};

class PublishOverRead : public ::testing::TestWithParam<Meddling> {};

TEST_P(PublishOverRead, NeverWritesOverAFileItDidNotRead) {
  const Meddling& m = GetParam();
  TempDir dir;
  const std::string path = dir.file("sigs.sdb");
  if (m.FileRead) WriteBytes(path, "mine");
  if (m.HardLinked) fs::create_hard_link(path, dir.file("other-name.sdb"));
  const FileRead read{m.FileRead ? std::optional<FileIdentity>(IdentityAt(path)) : std::nullopt};
  if (!m.DuringTheWrite) m.Act(dir, path);
  bool acted = false;
  try {
    WriteOverFileRead(
        path,
        [&](ByteSink& sink) {
          if (m.DuringTheWrite && !acted) m.Act(dir, path);
          acted = true;
          sink.append("new");
        },
        read);
    ADD_FAILURE() << "the write must be refused";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), iocode::ReplacedMeanwhile);
  }
  if (m.Left == nullptr) {
    EXPECT_FALSE(fs::exists(path));
  } else {
    EXPECT_EQ(ReadBytes(path), m.Left);
  }
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PublishOverRead,
    ::testing::Values(Meddling{"renamedInBefore", true, false, false, RenameAnotherIn, "theirs"},
                      Meddling{"renamedInWhileWritten", true, false, true, RenameAnotherIn, "theirs"},
                      Meddling{"writtenInPlaceWhileWritten", true, false, true, WriteInPlace, "theirs"},
                      Meddling{"removedWhileWritten", true, false, true, Remove, nullptr},
                      Meddling{"createdWhereNoneWas", false, false, true, CreateOne, "theirs"},
                      Meddling{"hardLinkedWrittenInPlaceBefore", true, true, false, WriteInPlace, "theirs"},
                      Meddling{"hardLinkedRenamedInBefore", true, true, false, RenameAnotherIn, "theirs"}),
    [](const auto& row) { return row.param.Name; });

TEST(PublishOverRead, TheFileReadIsReplacedAndNoneReadMeansCreated) {
  TempDir dir;
  const std::string path = dir.file("sigs.sdb");
  WriteOverFileRead(
      path, [](ByteSink& sink) { sink.append("first"); }, FileRead{});
  EXPECT_EQ(ReadBytes(path), "first");
  WriteOverFileRead(
      path, [](ByteSink& sink) { sink.append("second"); }, FileRead{IdentityAt(path)});
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(KeepPublishedFilesLocked, TheNextWriterWaitsForTheWholeChangeNotOnlyTheRename) {
  TempDir dir;
  const std::string path = dir.file("sigs.sdb");
  WriteBytes(path, "old");
  const auto lockedByAnother = [&] {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
  };
  {
    const KeepPublishedFilesLocked change;
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_TRUE(lockedByAnother()) << "the new file stays locked while the change goes on";
  }
  EXPECT_FALSE(lockedByAnother());
  WriteFileAtomically(path, "newer");
  EXPECT_FALSE(lockedByAnother()) << "without a keeper the lock goes with the write";
}

}  // namespace
}  // namespace tessivo
