// Failures injected into the system calls of a save: each must raise the
// right code and leave the previous file byte for byte.
// Runs with libfiu's POSIX wrappers preloaded (see CMakeLists.txt).

#include <gtest/gtest.h>

#define FIU_ENABLE 1  // fiu_fail below asks libfiu, rather than being 0
#include <fiu-control.h>
#include <fiu.h>

#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_commands.h"
#include "core/sig_edit.h"
#include "core/sig_sync.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "settings/settings.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

// libfiu's wrappers fail rename but not renameat2, which a save publishes
// with where it can: the same failure point fails both here.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  if (fiu_fail("posix/io/dir/rename") != 0) {
    errno = static_cast<int>(reinterpret_cast<std::intptr_t>(fiu_failinfo()));
    return -1;
  }
  using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto real = reinterpret_cast<Renameat2>(::dlsym(RTLD_NEXT, "renameat2"));
  return real(fromFolder, from, toFolder, to, flags);
}

namespace tessivo {
namespace {

using namespace std::string_literals;

// Arms a libfiu failure point, runs a save, load or edit, and compares the bytes on disk and the
// list in memory with what was there before. InjectedFault remembers the armed point in point_, so
// that TearDown disarms it even when a test ends early. Simple cases arm through Fail. Those that
// need a certain call to fail register a callback with a file-level counter, which must be set
// back to zero before arming. Setup comes before arming and the checks of the files after
// disarming, because both make system calls of their own.
class InjectedFault : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fiu_init(0); }
  // Runs after a failed ASSERT or an escaped exception too; without it the point would go on
  // failing calls in the next test. Most tests have already disarmed the point by then, so the
  // result is ignored.
  void TearDown() override { fiu_disable(point_); }
  // The errno travels as libfiu's failinfo pointer, which the POSIX wrappers put into errno, and
  // with flags 0 the point fails on each call until it is disabled. A failed ASSERT here returns
  // from this method only, not from the test that called it.
  void Fail(const char* point, int err) {
    point_ = point;
    ASSERT_EQ(fiu_enable(point, 1, reinterpret_cast<void*>(static_cast<intptr_t>(err)), 0), 0);
  }
  // Holds the pointer, not a copy of the name, so the name must live until TearDown; string
  // literals do.
  const char* point_ = "";
};

struct FaultRow {
  const char* Name;
  const char* Point;
  int Err;
  int Code;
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

  Fail(GetParam().Point, GetParam().Err);
  try {
    SaveSigs(list);
    ADD_FAILURE() << "the save must fail";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), GetParam().Code);
  }
  fiu_disable(GetParam().Point);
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
                         [](const auto& row) { return std::string(row.param.Name); });

// A failed save of the window's Add or Delete changes nothing: not the file,
// not the list, its count and current sig, nor what the window shows; so the
// same command once the cause is gone makes its change once.
struct EditFaultRow {
  const char* Name;
  std::string Db;
  int Position;  // Next pressed this often after loading
  bool Add;
  const char* Point;
  int Err;
  std::string FileAfterRetry;
};

class FailedEditSave : public InjectedFault, public ::testing::WithParamInterface<EditFaultRow> {};

// Follows Next from FirstSig and puts a comma after each text, so three records read "a,b,c,".
// Comparing this string catches a lost, added or reordered record at once.
std::string ChainOf(const SigList& list) {
  std::string out;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) out.append(r->Text).append(",");
  return out;
}

TEST_P(FailedEditSave, ChangesNothingAndTheRetryMakesTheChangeOnce) {
  const EditFaultRow& row = GetParam();
  test::TempDir dir;
  SharedState state;
  state.Settings.SigsDBFile = dir.file("db.sdb");
  state.Sigs.SDBFile = state.Settings.SigsDBFile;
  test::WriteBytes(*state.Sigs.SDBFile, row.Db);
  LoadSharedSigs(state);
  SigDisplay(state);
  for (int i = 0; i < row.Position; ++i) GoNext(state);
  const std::string chain = ChainOf(state.Sigs);
  const std::string current(state.Sigs.CurrentSig->Text);
  const std::int32_t count = state.Sigs.SigCount;
  const MainView view = state.View;
  const SigPlace asked = PlaceOf(state.Sigs, state.Sigs.CurrentSig);
  const auto edit = [&] { row.Add ? AddSig(state, "new") : DeleteSig(state, asked); };

  Fail(row.Point, row.Err);
  EXPECT_THROW(edit(), IOError);
  fiu_disable(row.Point);
  EXPECT_EQ(test::ReadBytes(*state.Sigs.SDBFile), row.Db);
  EXPECT_EQ(ChainOf(state.Sigs), chain);
  EXPECT_EQ(state.Sigs.CurrentSig->Text, current);
  EXPECT_EQ(state.Sigs.SigCount, count);
  EXPECT_EQ(state.View.MemoText, view.MemoText);
  EXPECT_EQ(state.View.ButtonsEnabled, view.ButtonsEnabled);
  EXPECT_EQ(state.View.MenusEnabled, view.MenusEnabled);

  edit();
  EXPECT_EQ(test::ReadBytes(*state.Sigs.SDBFile), row.FileAfterRetry);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FailedEditSave,
    ::testing::Values(
        EditFaultRow{"addDiskFull", "a\0b\0c\0"s, 1, true, "posix/io/rw/write", ENOSPC, "a\0b\0new\0c\0"s},
        EditFaultRow{"addRenameRefused", "a\0b\0c\0"s, 2, true, "posix/io/dir/rename", EACCES, "a\0b\0c\0new\0"s},
        EditFaultRow{"addToEmptyDiskFull", "", 0, true, "posix/io/rw/write", ENOSPC, "new\0"s},
        EditFaultRow{"deleteFsyncFails", "a\0b\0c\0"s, 1, false, "posix/io/sync/fsync", EIO, "a\0c\0"s},
        EditFaultRow{"deleteFirstRenameRefused", "a\0b\0c\0"s, 0, false, "posix/io/dir/rename", EACCES, "b\0c\0"s},
        EditFaultRow{"deleteTheOnlySigReadOnly", "solo\0"s, 0, false, "posix/io/dir/rename", EROFS, ""}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(InjectedFault, FailedFirstReadLeavesNoRecordAndNoPlaceholder) {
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
  // The fault is already off, so the refusal comes from what the list remembers of its failed
  // load, not from another failing call.
  EXPECT_THROW(SaveSigs(list), AppError) << "a short list never replaces the file";
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), "one\0two\0"s);
}

// The first read takes the whole file; the second, which would see its end, fails.
int readCalls = 0;
// libfiu asks this at each read and fails the call when the answer is not 0. Only call 2 fails; a
// third would succeed again.
int FailTheSecondRead(const char*, int*, void**, unsigned int*) { return ++readCalls == 2 ? 1 : 0; }

struct PartialReadRow {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Records;
  std::vector<std::int32_t> Reported;
  bool Raises;
};

class PartialRead : public InjectedFault, public ::testing::WithParamInterface<PartialReadRow> {};

TEST_P(PartialRead, KeepsWholeRecordsReportsACutFirstOneAndNeverSaves) {
  test::TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  test::WriteBytes(*list.SDBFile, GetParam().Bytes);
  std::vector<std::int32_t> reported;
  point_ = "posix/io/rw/read";
  readCalls = 0;
  ASSERT_EQ(fiu_enable_external(point_, 1, reinterpret_cast<void*>(static_cast<intptr_t>(EIO)), 0, FailTheSecondRead),
            0);
  bool raised = false;
  try {
    LoadSigs(list, [&](std::int32_t code) { reported.push_back(code); });
  } catch (const IOError& e) {
    raised = true;
    EXPECT_EQ(e.code(), iocode::ReadFault);
  }
  fiu_disable(point_);
  EXPECT_EQ(raised, GetParam().Raises);
  std::vector<std::string> texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
  EXPECT_EQ(texts, GetParam().Records);
  EXPECT_EQ(list.SigCount, static_cast<std::int32_t>(texts.size()));
  EXPECT_EQ(reported, GetParam().Reported);
  EXPECT_THROW(SaveSigs(list), AppError) << "a list read in part never replaces the file";
  EXPECT_EQ(test::ReadBytes(*list.SDBFile), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    SecondReadFails, PartialRead,
    ::testing::Values(PartialReadRow{"tornLastRecordDropped", "one\0two\0thr"s, {"one", "two"}, {}, true},
                      PartialReadRow{"wholeRecordsKept", "one\0two\0"s, {"one", "two"}, {}, true},
                      PartialReadRow{"tornFirstRecordKeptAndReported", "firs"s, {"firs"}, {iocode::ReadFault}, true},
                      PartialReadRow{"afterCtrlZOnlyTheTailIsUnsure",
                                     "one\0\x1a"
                                     "tail"s,
                                     {"one"},
                                     {},
                                     false}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(InjectedFault, RefusedSettingsWriteLeavesTheIniFile) {
  test::TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  test::WriteBytes(ini, "[Files]\nSigsDBFile=old.sdb\n");
  Settings s;
  s.SigsDBFile = "new.sdb";
  // Only writes fail, so SaveSettings can still read the old file and gets as far as writing the
  // new text.
  Fail("posix/io/rw/write", ENOSPC);
  EXPECT_THROW(SaveSettings(s, ini), AppError);
  fiu_disable("posix/io/rw/write");
  EXPECT_EQ(test::ReadBytes(ini), "[Files]\nSigsDBFile=old.sdb\n");
}

// A settings file that cannot be read must not be taken for an empty one:
// writing it then would lose the hand-added keys, comments and sections.
TEST_F(InjectedFault, FailedReadOfTheIniFileRefusesTheWriteAndIsReportedAtLoad) {
  test::TempDir dir;
  const std::string ini = dir.file("Tessivo.ini");
  const std::string before = "; mine\n[Files]\nSigsDBFile=old.sdb\nEmailInfFile=info.txt\n[Other]\nx=1\n";
  test::WriteBytes(ini, before);
  Settings s;
  s.SigsDBFile = "new.sdb";
  // Stays armed for both calls below, the save and the load.
  Fail("posix/io/rw/read", EIO);
  EXPECT_THROW(SaveSettings(s, ini), AppError);
  // A missing file loads without an exception, as not found; an unreadable one has to raise, with
  // the errno, step and path that tell it apart.
  try {
    LoadSettings(s, ini);
    ADD_FAILURE() << "an unreadable INI file is not a first start";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), iocode::ReadFault) << "a failed read is no write fault";
    EXPECT_EQ(e.systemError(), EIO);
    EXPECT_EQ(e.step(), IOStep::Read);
    EXPECT_EQ(e.path(), ini);
  }
  fiu_disable("posix/io/rw/read");
  EXPECT_EQ(test::ReadBytes(ini), before);
}

// Fails the second fsync of a save: the folder's, after the rename.
int fsyncCalls = 0;
// Call 1, the new file's own sync, must succeed: its failure is the other case, in which nothing
// has changed.
int FailTheSecondFsync(const char*, int*, void**, unsigned int*) { return ++fsyncCalls == 2 ? 1 : 0; }

// The new file is in place when the folder's sync fails: the change is made,
// and told as made but maybe not on disk, never as nothing changed, so that
// the user does not make it again.
TEST_F(InjectedFault, FailedFsyncOfTheFolderIsToldAsAChangeNotYetOnDisk) {
  test::TempDir dir;
  SharedState state;
  state.Sigs.SDBFile = state.Settings.SigsDBFile = dir.file("db.sdb");
  test::WriteBytes(*state.Sigs.SDBFile, "one\0"s);
  LoadSharedSigs(state);
  SigDisplay(state);
  point_ = "posix/io/sync/fsync";
  fsyncCalls = 0;
  ASSERT_EQ(fiu_enable_external(point_, 1, reinterpret_cast<void*>(static_cast<intptr_t>(EIO)), 0, FailTheSecondFsync),
            0);
  const EditResult result = AddSig(state, "two");
  EXPECT_EQ(result.Outcome, EditOutcome::SavedNotYetOnDisk) << "the failed sync is told";
  ASSERT_TRUE(result.NotYetOnDisk);
  EXPECT_EQ(result.NotYetOnDisk->code(), iocode::NotYetOnDisk);
  EXPECT_STREQ(result.NotYetOnDisk->what(), "The change was made but may not be on disk yet");
  fiu_disable(point_);
  EXPECT_EQ(test::ReadBytes(*state.Sigs.SDBFile), "one\0two\0"s);
  EXPECT_EQ(ChainOf(state.Sigs), "one,two,");
  EXPECT_FALSE(FollowDiskChanges(state)) << "the window knows the file it wrote";
}

// Fails the copy of a rewrite in place after its first piece. A failure
// reported leaves nothing to complete later: the copy is undone, and where
// even that fails, the message says the change will be completed, and the
// next lock completes it once (a retry is not needed).
int pwriteCalls = 0;
int failFromPwrite = 0;
int untilPwrite = 0;
// Both ends count: with 3 and 3 only the third call fails, with 3 and 1000000 the third and all
// that follow up to that number.
int FailSomePwrites(const char*, int*, void**, unsigned int*) {
  ++pwriteCalls;
  return pwriteCalls >= failFromPwrite && pwriteCalls <= untilPwrite ? 1 : 0;
}

TEST_F(InjectedFault, ARewriteInPlaceThatFailsIsUndoneOrSaysItWillBeCompleted) {
  struct Case {
    const char* Name;
    int FailFrom, Until;  // the pwrite calls that fail
    bool Undone;
  };
  for (const Case& c : {Case{"the copy fails, its undoing works", 3, 3, true},
                        Case{"the copy and its undoing fail", 3, 1000000, false}}) {
    SCOPED_TRACE(c.Name);
    test::TempDir dir;
    const std::string db = dir.file("db.sdb");
    std::string before, after;
    for (int i = 0; i < 3000; ++i) {
      before += "old " + std::to_string(i) + std::string(200, 'o') + '\0';
      after += "new " + std::to_string(i) + std::string(200, 'n') + '\0';
    }
    test::WriteBytes(db, before);
    std::filesystem::create_hard_link(db, dir.file("linked.sdb"));  // rewritten in place
    point_ = "posix/io/rw/pwrite";
    pwriteCalls = 0;
    failFromPwrite = c.FailFrom;
    untilPwrite = c.Until;
    ASSERT_EQ(fiu_enable_external(point_, 1, reinterpret_cast<void*>(static_cast<intptr_t>(EIO)), 0, FailSomePwrites),
              0);
    std::string told;
    try {
      WriteFileAtomically(db, after);
      ADD_FAILURE() << "the failure was not told";
    } catch (const std::exception& e) {
      told = e.what();
    }
    fiu_disable(point_);
    if (c.Undone) {
      EXPECT_EQ(test::ReadBytes(db), before);
      EXPECT_EQ(told.find("completed"), std::string::npos) << told;
    } else {
      EXPECT_NE(told.find("will be completed"), std::string::npos) << told;
      EXPECT_NE(told.find("do not make it again"), std::string::npos) << told;
      { const SigsDBLock next(db); }
      EXPECT_EQ(test::ReadBytes(db), after);
      { const SigsDBLock again(db); }
      EXPECT_EQ(test::ReadBytes(db), after) << "completed once";
    }
    EXPECT_EQ(test::ReadBytes(dir.file("linked.sdb")), test::ReadBytes(db));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2)
        << "the journal is gone";
  }
}

}  // namespace
}  // namespace tessivo
