// The one checked path every file write takes: old content or new, never a part.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

int CodeOf(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, bytes);
    return 0;
  } catch (const IOError& e) {
    return e.code();
  }
}

size_t EntriesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissionBits) {
  TempDir dir;
  const std::string path = dir.file("a.sig");
  WriteBytes(path, "old old old");
  ::chmod(path.c_str(), 0640);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file is left";
}

TEST(WriteFileAtomically, FollowsSymlinksAndReplacesTheTarget) {
  TempDir dir;
  fs::create_directory(dir.file("real"));
  const std::string target = dir.file("real/sig.txt");
  WriteBytes(target, "old");
  fs::create_symlink("real/sig.txt", dir.file("link"));
  WriteFileAtomically(dir.file("link"), "through the link");
  EXPECT_TRUE(fs::is_symlink(dir.file("link")));
  EXPECT_EQ(ReadBytes(target), "through the link");

  fs::create_symlink("real/new.txt", dir.file("dangling"));
  WriteFileAtomically(dir.file("dangling"), "created");
  EXPECT_EQ(ReadBytes(dir.file("real/new.txt")), "created");
}

TEST(WriteFileAtomically, EmptyPathAndMissingFolderFailWithFileNotFound) {
  TempDir dir;
  EXPECT_EQ(CodeOf("", "x"), 2);
  EXPECT_EQ(CodeOf(dir.file("no/such/folder/f"), "x"), 2);
}

TEST(WriteFileAtomically, FullDiskReportsDiskFull) {
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(CodeOf("/dev/full", "some bytes"), 101);
}

TEST(WriteFileAtomically, FifoWithoutReaderFailsAtOnceAndWithReaderGetsTheBytes) {
  TempDir dir;
  const std::string fifo = dir.file("sig.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(CodeOf(fifo, "nobody listens"), 0) << "no reader must not hang";

  std::string got;
  std::thread reader([&] { got = ReadBytes(fifo); });
  // The reader may not have opened yet; try until it has.
  int code = -1;
  for (int i = 0; i < 200 && code != 0; ++i) {
    code = CodeOf(fifo, "-- \r\nhello\r\n");
    if (code != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(got, "-- \r\nhello\r\n");
}

// Runs fn in a child process that has given up root, so folder permissions count.
int AsNobody(const std::function<int()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteFileAtomically, FolderThatMayNotBeWrittenLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "precious");
  ::chmod(path.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(AsNobody([&] { return CodeOf(path, "replacement"); }), 5);
  EXPECT_EQ(ReadBytes(path), "precious");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(WriteFileAtomically, ReadersNeverSeeAPartialFile) {
  TempDir dir;
  const std::string path = dir.file("active.sig");
  const std::string a(20000, 'a'), b(30000, 'b');
  WriteFileAtomically(path, a);
  std::atomic<bool> done{false};
  int torn = 0;
  std::thread reader([&] {
    while (!done) {
      std::string seen = ReadBytes(path);
      if (seen != a && seen != b) ++torn;
    }
  });
  for (int i = 0; i < 500; ++i) WriteFileAtomically(path, i % 2 ? a : b);
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST(ReadFileBytes, DataBeforeCtrlZ) {
  EXPECT_EQ(DataBeforeCtrlZ("ab\x1a" "cd"), "ab");
  EXPECT_EQ(DataBeforeCtrlZ("abcd"), "abcd");
  EXPECT_EQ(DataBeforeCtrlZ(""), "");
}

}  // namespace
}  // namespace tessivo
