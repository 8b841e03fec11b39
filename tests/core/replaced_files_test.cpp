#include "platform/replaced_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace tessivo {
namespace {

// Whether this process still has a descriptor of the removed file at path open.
bool HoldsRemoved(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target == path + " (deleted)") return true;
  }
  return false;
}

TEST(ReplacedFiles, FreedAfterwardsTheNameGoesAtOnceAndNoDescriptorOrPipeIsKeptPastTheEnd) {
  test::TempDir dir;
  // As /proc names it: the folder without symlinks.
  const std::string path = std::filesystem::canonical(dir.path()).string() + "/replaced.sdb";
  test::WriteBytes(path, std::string(1 << 20, 'x'));
  int caller[2];  // a pipe a caller reads to its end, as a shell reads the output of $(tessivo-cli ...)
  ASSERT_EQ(::pipe(caller), 0);
  {
    const FreeReplacedFilesAfterwards freeAfterwards;
    RemoveReplacedFile(path);
    EXPECT_FALSE(test::Exists(path));
    EXPECT_TRUE(HoldsRemoved(path));
  }
  EXPECT_FALSE(HoldsRemoved(path));
  ::close(caller[1]);
  pollfd end{caller[0], POLLIN, 0};
  ASSERT_EQ(::poll(&end, 1, 10000), 1) << "the child kept the caller's pipe open";
  char byte = 0;
  EXPECT_EQ(::read(caller[0], &byte, 1), 0);
  ::close(caller[0]);
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ReplacedFiles, WithoutDeferringAFileIsRemovedAndNothingIsHeld) {
  test::TempDir dir;
  // As /proc names it: the folder without symlinks.
  const std::string path = std::filesystem::canonical(dir.path()).string() + "/replaced.sdb";
  test::WriteBytes(path, "x");
  RemoveReplacedFile(path);
  EXPECT_FALSE(test::Exists(path));
  EXPECT_FALSE(HoldsRemoved(path));
}

}  // namespace
}  // namespace tessivo
