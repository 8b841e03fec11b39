// Failures injected into the system calls of a save: each must raise the
// right code and leave the previous file byte for byte.
// Runs with libfiu's POSIX wrappers preloaded (see CMakeLists.txt).

#include <gtest/gtest.h>

#include <fiu-control.h>
#include <fiu.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/io_error.h"
#include "settings/settings.h"
#include "store/sig_list.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

class InjectedFault : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fiu_init(0); }
  void TearDown() override { fiu_disable(point_); }
  void Fail(const char* point, int err) {
    point_ = point;
    ASSERT_EQ(fiu_enable(point, 1, reinterpret_cast<void*>(static_cast<intptr_t>(err)), 0), 0);
  }
  const char* point_ = "";
};

struct FaultRow {
  const char* name;
  const char* point;
  int err;
  int code;
};

class SaveSigsFault : public InjectedFault, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(SaveSigsFault, LeavesThePreviousDatabaseAndRaisesTheCode) {
  test::TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  const std::string before = "one\0two\0three\0"s;
  test::WriteBytes(*list.SDBFile, before);
  LoadSigs(list);
  InsertAfterCurrent(list, "four");

  Fail(GetParam().point, GetParam().err);
  try {
    SaveSigs(list);
    ADD_FAILURE() << "the save must fail";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), GetParam().code);
  }
  fiu_disable(GetParam().point);
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "the temporary file is removed";
  SaveSigs(list);  // and the list is still whole for the next save
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), before + "four\0"s);
}

INSTANTIATE_TEST_SUITE_P(SystemCalls, SaveSigsFault,
                         ::testing::Values(FaultRow{"open", "posix/io/oc/open", EMFILE, 4},
                                           FaultRow{"writeDiskFull", "posix/io/rw/write", ENOSPC, 101},
                                           FaultRow{"writeIO", "posix/io/rw/write", EIO, 29},
                                           FaultRow{"fsync", "posix/io/sync/fsync", EIO, 29},
                                           FaultRow{"close", "posix/io/oc/close", EIO, 29},
                                           FaultRow{"rename", "posix/io/dir/rename", EACCES, 5}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(InjectedFault, FailedReadOfALaterRecordKeepsTheWholeRecordsBeforeIt) {
  test::TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  test::WriteBytes(*list.SDBFile, "one\0two\0"s);
  Fail("posix/io/rw/read", EIO);
  EXPECT_THROW(LoadSigs(list), IOError);
  EXPECT_EQ(list.SigCount, 0);
  EXPECT_EQ(list.FirstSig, nullptr);
  EXPECT_EQ(list.CurrentSig, nullptr);
  fiu_disable("posix/io/rw/read");
  EXPECT_THROW(SaveSigs(list), AppError) << "a short list never replaces the file";
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), "one\0two\0"s);
}

TEST_F(InjectedFault, RefusedSettingsWriteLeavesTheIniFile) {
  test::TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  test::WriteBytes(ini, "[Files]\nSigsDBFile=old.sdb\n");
  Settings s;
  s.SigsDBFile = "new.sdb";
  Fail("posix/io/rw/write", ENOSPC);
  EXPECT_THROW(SaveSettings(s, ini), AppError);
  fiu_disable("posix/io/rw/write");
  EXPECT_EQ(test::ReadBytes(ini), "[Files]\nSigsDBFile=old.sdb\n");
}

}  // namespace
}  // namespace tessivo
