// How much of the collection a change reads: one window Add reads the file at
// most once, only when another writer changed it, and never reads back what
// its own save wrote; nor does the window's watch. Measured as the bytes the
// kernel counts this process reading (rchar of /proc/self/io).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "core/sig_sync.h"
#include "platform/file_io.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

std::uint64_t BytesReadSoFar() {
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  char text[512] = {};
  const ssize_t n = fd < 0 ? -1 : ::read(fd, text, sizeof text - 1);
  if (fd >= 0) ::close(fd);
  EXPECT_GT(n, 0) << "/proc/self/io";
  const std::string io(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? 0 : std::stoull(io.substr(at + 7));
}

// The bytes run reads, give or take the look at /proc/self/io itself.
std::uint64_t BytesReadBy(const std::function<void()>& run) {
  const std::uint64_t before = BytesReadSoFar();
  run();
  return BytesReadSoFar() - before;
}

TEST(FileReads, AnAddReadsTheFileAtMostOnceAndNeverReadsItsOwnSaveBack) {
  test::TempDir dir;
  const std::string db = dir.file("db.sdb");
  std::string bytes;
  for (int i = 0; i < 4000; ++i) bytes += "sig number " + std::to_string(i) + '\0';
  test::WriteBytes(db, bytes);
  SharedState state;
  state.Settings.SigsDBFile = db;
  state.Sigs.SDBFile = db;
  LoadSharedSigs(state);
  SigDisplay(state);
  const std::uint64_t once = bytes.size() + 4096;  // one pass, and the slack of the measure

  const auto add = [&state](const char* text) {
    EditResult result;
    const std::uint64_t read = BytesReadBy([&] { result = AddSig(state, text); });
    EXPECT_EQ(result.Outcome, EditOutcome::Saved) << text;
    return read;
  };
  const auto follow = [&state] {
    bool reloaded = true;
    const std::uint64_t read = BytesReadBy([&] { reloaded = FollowDiskChanges(state); });
    EXPECT_FALSE(reloaded) << "the window's own save is not loaded again";
    return read;
  };

  // Nobody else changed it: whether the version check looks at the bytes
  // at all is its own rule; the save is never read back.
  EXPECT_LE(add("one"), once);
  EXPECT_LE(follow(), once);

  // Another writer replaced it: its stamps tell the change, and it is loaded once.
  WriteFileAtomically(db, bytes + "other\0"s);
  EXPECT_LE(add("two"), once);
  EXPECT_EQ(state.Sigs.SigCount, 4002) << "the other writer's file, and the new sig";
  EXPECT_LE(follow(), once);
}

}  // namespace
}  // namespace tessivo
