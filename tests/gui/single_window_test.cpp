// One window per user and settings file: which start serves the settings
// file, and that a later one reaches it, in one process with the runtime
// folder in a temporary folder.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/single_window.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using Claim = SingleWindow::Claim;

class SingleWindowTest : public ::testing::Test {
 protected:
  SingleWindowTest() {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    ::mkdir(runtime_.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  ~SingleWindowTest() override {
    if (oldRuntime_.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
  }

  test::TempDir dir_;
  const std::string runtime_ = dir_.file("runtime");
  const std::string ini_ = dir_.file("Tessivo.ini");

 private:
  std::string oldRuntime_;
};

TEST_F(SingleWindowTest, ALaterStartForTheSameSettingsFileRaisesTheFirstWindow) {
  SingleWindow first(ini_);
  ASSERT_EQ(first.ClaimWindow("raise"), Claim::First);
  QSignalSpy raised(&first, &SingleWindow::requested);
  std::filesystem::create_directory_symlink(dir_.path(), dir_.file("link"));
  SingleWindow second(dir_.file("link/./Tessivo.ini"));  // the same file by another path
  EXPECT_EQ(second.ClaimWindow("raise"), Claim::Raised);
  ASSERT_TRUE(raised.wait(5000));
  EXPECT_EQ(raised.at(0).at(0).toByteArray(), "raise");
}

// tessivo --copy started again: the running window is handed the command.
TEST_F(SingleWindowTest, ALaterStartHandsItsRequestToTheFirst) {
  SingleWindow first(ini_);
  ASSERT_EQ(first.ClaimWindow("raise"), Claim::First);
  QSignalSpy requested(&first, &SingleWindow::requested);
  SingleWindow second(ini_);
  EXPECT_EQ(second.ClaimWindow("copy"), Claim::Raised);
  ASSERT_TRUE(requested.wait(5000));
  EXPECT_EQ(requested.at(0).at(0).toByteArray(), "copy");
}

TEST_F(SingleWindowTest, AnotherSettingsFileGetsAWindowOfItsOwn) {
  SingleWindow first(ini_);
  SingleWindow other(dir_.file("other.ini"));
  EXPECT_EQ(first.ClaimWindow("raise"), Claim::First);
  EXPECT_EQ(other.ClaimWindow("raise"), Claim::First);
}

// A program that crashed leaves its socket behind, but not its lock.
TEST_F(SingleWindowTest, TheSocketOfACrashedProgramIsReplaced) {
  std::string socketPath;
  {
    SingleWindow gone(ini_);
    ASSERT_EQ(gone.ClaimWindow("raise"), Claim::First);
    for (const auto& entry : std::filesystem::directory_iterator(runtime_))
      if (entry.path().extension() != ".lock") socketPath = entry.path().string();
  }
  ASSERT_FALSE(socketPath.empty());
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(stale);

  SingleWindow next(ini_);
  ASSERT_EQ(next.ClaimWindow("raise"), Claim::First);
  QSignalSpy raised(&next, &SingleWindow::requested);
  SingleWindow later(ini_);
  EXPECT_EQ(later.ClaimWindow("raise"), Claim::Raised);
  EXPECT_TRUE(raised.wait(5000));
}

// A runtime folder that others may write would let them plant a listener
// that swallows the start: the socket goes to a private folder in the cache
// folder instead, which also stands in when there is none at all.
TEST_F(SingleWindowTest, ARuntimeFolderOthersMayWriteGivesWayToAPrivateOne) {
  struct Case {
    const char* Name;
    mode_t Mode;  // of the runtime folder; 0: no XDG_RUNTIME_DIR at all
  };
  for (const Case& c : {Case{"none", 0}, Case{"0777", 0777}, Case{"1777", 01777}, Case{"0770", 0770}}) {
    SCOPED_TRACE(c.Name);
    const std::string cache = dir_.file(std::string("cache-") + c.Name);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::string shared = dir_.file(std::string("shared-") + c.Name);
    if (c.Mode == 0) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::mkdir(shared.c_str(), 0700);
      ::chmod(shared.c_str(), c.Mode);
      ::setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    }
    SingleWindow first(ini_);
    ASSERT_EQ(first.ClaimWindow("raise"), Claim::First);
    QSignalSpy raised(&first, &SingleWindow::requested);
    SingleWindow second(ini_);
    EXPECT_EQ(second.ClaimWindow("raise"), Claim::Raised);
    EXPECT_TRUE(raised.wait(5000));
    struct stat st {};
    ASSERT_EQ(::lstat((cache + "/tessivo/run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    if (c.Mode != 0) {
      EXPECT_TRUE(std::filesystem::is_empty(shared));
    }
  }
  ::unsetenv("XDG_CACHE_HOME");
}

// A private folder that is a link, or that cannot be made, is not used.
TEST_F(SingleWindowTest, WithoutAPrivateFolderEveryStartOpensAWindow) {
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string cache = dir_.file("cache");
  ::mkdir(cache.c_str(), 0700);
  ::mkdir((cache + "/tessivo").c_str(), 0700);
  ::mkdir(dir_.file("elsewhere").c_str(), 0700);
  std::filesystem::create_directory_symlink(dir_.file("elsewhere"), cache + "/tessivo/run");
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  SingleWindow first(ini_);
  SingleWindow second(ini_);
  EXPECT_EQ(first.ClaimWindow("raise"), Claim::Alone);
  EXPECT_EQ(second.ClaimWindow("raise"), Claim::Alone);
  ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace tessivo
