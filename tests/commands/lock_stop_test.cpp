// The window's Cancel while a change waits for another writer's lock: the
// stop flag ends the wait and nothing changes; a stop flag ends only waits,
// so a change that finds the lock free is made.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

TEST(LockStop, AStoppedWaitChangesNothingAndAFreeLockIsTakenWhateverTheFlag) {
  struct Row {
    const char* Name;
    bool OtherHoldsLock;
    std::string FileAfter;
  };
  for (const Row& row : {Row{"stopped while another writer holds the lock", true, "one\0"s},
                         Row{"stopped before, the lock free", false, "one\0new\0"s}}) {
    SCOPED_TRACE(row.Name);
    test::TempDir dir;
    const std::string db = dir.file("sigs.sdb");
    test::WriteBytes(db, "one\0"s);
    SharedState state;
    state.Sigs.SDBFile = db;
    LoadSigs(state.Sigs);
    SigDisplay(state);
    StopFlag stop;
    state.LockStop = &stop;
    const int other = ::open(db.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, row.OtherHoldsLock ? LOCK_EX : LOCK_UN), 0);
    if (!row.OtherHoldsLock) stop.Stop();
    // Without the stop, the add would wait the whole 20 seconds and fail as busy.
    std::thread cancel([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      stop.Stop();
    });
    if (row.OtherHoldsLock) {
      EXPECT_THROW(AddSig(state, "new"), SigsDBLockStopped);
      EXPECT_EQ(state.Sigs.SigCount, 1);
    } else {
      EXPECT_TRUE(AddSig(state, "new").Changed());
    }
    cancel.join();
    ::close(other);
    EXPECT_EQ(test::ReadBytes(db), row.FileAfter);
  }
}

}  // namespace
}  // namespace tessivo
