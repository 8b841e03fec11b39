// tessivo-cli against odd files and failures: it never writes over the
// collection or the settings by way of another setting, never waits on a FIFO
// nor reads a device for ever, and never tells of a success it did not have.

#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <cerrno>

#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_fixture.h"
#include "store/fortune_import.h"

namespace tessivo::test {
namespace {

namespace fs = std::filesystem;

class CliSafety : public CliTest {
 protected:
  const std::string sigs_ = SigsDBOf({"one", "two", "three"});
  std::string iniText_;

  // The collection of three sigs, the INI file with ActiveFile as given.
  void Prepare(const std::string& activeFile, const std::string& extra = "") {
    WriteBytes(db_, sigs_);
    iniText_ = "[Files]\nSigsDBFile=" + db_ + "\n" + activeFile + extra + "[Options]\nUseEmInf=+\nSigIDChar=Y\n";
    WriteBytes(ini_, iniText_);
  }
  void ExpectFilesUnchanged() const {
    EXPECT_EQ(ReadWholeFile(db_), sigs_);
    EXPECT_EQ(ReadWholeFile(ini_), iniText_);
  }
};

struct TargetRow {
  const char* Name;
  const char* Spelling;  // how ActiveFile or the export file names it
  const char* What;      // the words of the refusal
};

class ProgramFileAsTarget : public CliSafety, public ::testing::WithParamInterface<TargetRow> {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.file("sub"));
    WriteBytes(db_, "");
    fs::create_symlink(db_, dir_.file("db-link"));
    fs::create_hard_link(db_, dir_.file("db-hard"));
  }
};

TEST_P(ProgramFileAsTarget, IsRefusedByEveryWriterAndLeavesBothFiles) {
  const std::string target = GetParam().Spelling;
  Prepare("ActiveFile=" + target + "\n");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"random", "--write"}, {"choose", "2", "--write"}, {"export", target}}) {
    const CliResult r = Run(command);
    EXPECT_EQ(r.Status, 1) << command[0];
    EXPECT_NE(r.Err.find(GetParam().What), std::string::npos) << r.Err;
    ExpectFilesUnchanged();
  }
}

INSTANTIATE_TEST_SUITE_P(Spellings, ProgramFileAsTarget,
                         ::testing::Values(TargetRow{"collectionRelative", "sub/../sigs.sdb", "sigs database"},
                                           TargetRow{"collectionSymlink", "db-link", "sigs database"},
                                           TargetRow{"collectionHardLink", "db-hard", "sigs database"},
                                           TargetRow{"settingsRelative", "./Tessivo.ini", "settings file"}),
                         [](const auto& row) { return std::string(row.param.Name); });

// The absolute spelling of the collection is only known once the folder is.
TEST_F(CliSafety, CollectionNamedByItsAbsolutePathIsRefusedToo) {
  Prepare("ActiveFile=" + db_ + "\n");
  EXPECT_EQ(Run({"random", "--write"}).Status, 1);
  EXPECT_EQ(Run({"--db", db_, "export", db_}).Status, 1);
  ExpectFilesUnchanged();
}

// A collection named by the settings' own file would have every save replace
// the settings with sigs: each command refuses it, however it is spelled.
TEST_F(CliSafety, TheSettingsFileIsNeverTheCollection) {
  Prepare("");
  for (const std::string& spelling : {ini_, std::string("./Tessivo.ini")}) {
    for (const std::vector<std::string>& command : {std::vector<std::string>{"add", "x"}, {"import", "-"}, {"count"}}) {
      std::vector<std::string> args{"--db", spelling};
      args.insert(args.end(), command.begin(), command.end());
      const CliResult r = Run(args, "%\nquote\n");
      EXPECT_EQ(r.Status, 1) << spelling << " " << command[0];
      EXPECT_NE(r.Err.find("is the settings file"), std::string::npos) << r.Err;
      ExpectFilesUnchanged();
    }
  }
}

// Neither a FIFO nor a device is a collection, a settings file or an e-mail
// info file; a FIFO without a writer must not hang a run, a device that never
// ends must not fill the memory. Each run is killed after 20 s and limited to
// 1 GB, so a hang or a growth fails the row instead of the suite.
struct OddInputRow {
  const char* Name;
  std::vector<std::string> Args;  // "FIFO" stands for a FIFO in the test's folder
  const char* StdinPath;          // "" for an empty regular file
  const char* Words;              // in the message on standard error
};

class OddInput : public CliSafety, public ::testing::WithParamInterface<OddInputRow> {};

TEST_P(OddInput, EndsAtOnceWithAClearErrorAndChangesNothing) {
  Prepare("ActiveFile=" + active_ + "\n", "EmailInfFile=" + dir_.file("fifo") + "\n");
  ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0600), 0);
  std::vector<std::string> args;
  if (GetParam().Args.front() != "--ini") args = {"--ini", ini_};
  for (const std::string& word : GetParam().Args) args.push_back(word == "FIFO" ? dir_.file("fifo") : word);
  const std::string in = *GetParam().StdinPath != '\0' ? GetParam().StdinPath : dir_.file("empty");
  WriteBytes(dir_.file("empty"), "");
  const CliResult r = RunCliBounded(args, dir_.path(), in);
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_NE(r.Err.find(GetParam().Words), std::string::npos) << r.Err;
  ExpectFilesUnchanged();
  EXPECT_FALSE(Exists(active_));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OddInput,
    ::testing::Values(OddInputRow{"fifoCount", {"--db", "FIFO", "count"}, "", "Not a regular file"},
                      OddInputRow{"fifoRandom", {"--db", "FIFO", "random"}, "", "Not a regular file"},
                      OddInputRow{"fifoAdd", {"--db", "FIFO", "add", "x"}, "", "Not a regular file"},
                      OddInputRow{"fifoExport", {"--db", "FIFO", "export", "-"}, "", "Not a regular file"},
                      OddInputRow{"fifoImport", {"--db", "FIFO", "import", "/dev/null"}, "", "Not a regular file"},
                      OddInputRow{"zeroCollection", {"--db", "/dev/zero", "count"}, "", "Not a regular file"},
                      OddInputRow{"zeroCollectionAdd", {"--db", "/dev/zero", "add", "x"}, "", "Not a regular file"},
                      OddInputRow{"zeroSettings", {"--ini", "/dev/zero", "count"}, "", "/dev/zero: Not a regular file"},
                      OddInputRow{"fifoSettings", {"--ini", "FIFO", "count"}, "", "Not a regular file"},
                      OddInputRow{"fifoEmailInfo", {"random", "--write"}, "", "Not a regular file"},
                      OddInputRow{"zeroImport", {"import", "/dev/zero"}, "", "/dev/zero: not a fortune file"},
                      OddInputRow{"zeroStandardInputImport", {"import", "-"}, "/dev/zero", "-: not a fortune file"},
                      OddInputRow{"zeroStandardInputAdd", {"add"}, "/dev/zero", "more than a sig can hold"},
                      OddInputRow{"folderImport", {"import", "/"}, "", "/: Not a regular file; nothing imported"}),
    [](const auto& row) { return std::string(row.param.Name); });

// An import takes its input as it comes, a quote at a time: an input larger
// than the memory the run may use is read to its end. One quote of it runs
// the whole way and is told with its length; the last one is added.
TEST_F(CliSafety, ImportStreamsAnInputLargerThanTheMemoryLimit) {
#ifdef TESSIVO_SANITIZED
  GTEST_SKIP() << "the memory limit is not set for a sanitized build";
#endif
  Prepare("");
  const std::string fifo = dir_.file("input");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string line(1023, 'q');
  constexpr std::size_t kLines = 1200 * 1024;  // 1.2 GB, more than the 1 GB the run may use
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    for (std::size_t i = 0; i < kLines && out; ++i) out << line << '\n';
    out << "%\nthe last quote\n";
  });
  const CliResult r = RunCliBounded({"--ini", ini_, "import", "-"}, dir_.path(), fifo);
  writer.join();
  EXPECT_EQ(r.Status, 1) << r.Err;
  const std::string length = std::to_string(kLines * (line.size() + 2) - 2);  // the lines joined by CR LF
  EXPECT_NE(r.Err.find("-:1: the quote is " + length + " bytes long"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({"the last quote"}));
}

TEST_F(CliSafety, AddReadsAtMostASigFromStandardInput) {
  Prepare("");
  const std::string longest(kMaxNewSigLength, 'x');
  EXPECT_EQ(Run({"add"}, longest + "\n").Status, 0);
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({longest}));
  EXPECT_NE(Run({"add"}, longest + "xx").Err.find("is 1201 bytes long"), std::string::npos);
  const CliResult r = Run({"add"}, std::string(100000, 'y'));
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("more than a sig can hold (1199 bytes); nothing added"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({longest}));
}

// A missing ActiveFile key leaves "NONE": that is no active sig file, not a
// file of that name in the current folder.
TEST_F(CliSafety, NoneAsTheActiveFileIsNoActiveFile) {
  for (const char* n : {"", "ActiveFile=NONE\n"}) {
    Prepare(n);
    const CliResult r = Run({"random", "--write"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("no active sig file is set"), std::string::npos) << r.Err;
    EXPECT_FALSE(Exists(dir_.file("NONE")));
    ExpectFilesUnchanged();
  }
}

TEST_F(CliSafety, SettingsFileThatCannotBeReadIsNamedWithTheReason) {
  Prepare("");
  fs::create_directory(dir_.file("folder.ini"));
  const CliResult r = RunCli({"--ini", dir_.file("folder.ini"), "count"}, dir_.path());
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + dir_.file("folder.ini") + ": Not a regular file\n");
}

// A save honours the file's own permission, as "echo x > file" does, not
// the folder's: a read-only collection is refused, a writable one in a
// folder that takes no new file is rewritten in place.
TEST_F(CliSafety, SavesHonourTheFilesWritePermission) {
  Prepare("");
  ::chmod(dir_.path().c_str(), 0777);
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(db_.c_str(), 65534, 65534), 0);
  }
  ::chmod(db_.c_str(), 0444);
  CliResult r = RunCliAsNobody({"--ini", ini_, "add", "new"}, dir_.path());
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + db_ + ": File access denied\n");
  EXPECT_EQ(ReadWholeFile(db_), sigs_);

  ::chmod(db_.c_str(), 0666);
  struct stat before {};
  ::stat(db_.c_str(), &before);
  ::chmod(dir_.path().c_str(), 0555);
  r = RunCliAsNobody({"--ini", ini_, "add", "new"}, dir_.path());
  ::chmod(dir_.path().c_str(), 0777);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({"new"}));
  struct stat after {};
  ::stat(db_.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
}

// Another user's link in a sticky world-writable folder (/tmp) is not
// followed, as the system itself would not follow it.
TEST_F(CliSafety, RootDoesNotFollowALinkPlantedByAnotherUser) {
  if (::getuid() != 0) GTEST_SKIP() << "needs a link owned by another user";
  const std::string shared = dir_.file("shared");
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  WriteBytes(dir_.file("bashrc"), "a user's own file");
  fs::create_symlink(dir_.file("bashrc"), shared + "/active.sig");
  ASSERT_EQ(::lchown((shared + "/active.sig").c_str(), 65534, 65534), 0);
  Prepare("ActiveFile=" + shared + "/active.sig\n");
  const CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + shared +
                       "/active.sig: File access denied: a link another user made in a shared folder\n");
  EXPECT_EQ(ReadWholeFile(dir_.file("bashrc")), "a user's own file");
  ExpectFilesUnchanged();
}

// A save that fails after the quotes were read: nothing was added, so
// nothing may say so.
TEST_F(CliSafety, ImportWhoseSaveFailsTellsNoSuccess) {
#ifdef TESSIVO_SANITIZED
  GTEST_SKIP() << "fiu-run's preload cannot come before the sanitizer's runtime";
#endif
  Prepare("");
  WriteBytes(dir_.file("quotes"), "new one\n%\nnew two\n%\n");
  const CliResult r = RunCliWithFault("enable name=posix/io/sync/fsync,failinfo=5",
                                      {"--ini", ini_, "import", dir_.file("quotes")}, dir_.path());
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  // The first file synced may be the SigsDB file or this machine's id for its change log: either way, no success.
  EXPECT_NE(r.Err.find(": input/output error; the SigsDB file is unchanged, nothing was imported"), std::string::npos)
      << r.Err;
  ExpectFilesUnchanged();
}

}  // namespace
}  // namespace tessivo::test

namespace tessivo::test {
namespace {

// What a run says when it cannot do what was asked: in words, about the file
// and the value concerned, on one line whatever bytes a file name holds.
struct MessageRow {
  const char* Name;
  std::vector<std::string> Args;  // "DIR" stands for the test's folder
  std::string IniExtra;           // further [Files] lines, before [Options]
  int Status;
  std::string Err;  // "DIR" and "DB" stand for the folder and the collection
};

class CliMessage : public CliSafety, public ::testing::WithParamInterface<MessageRow> {
 protected:
  std::string Placed(const std::string& text) const {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
      if (text.compare(at, 3, "DIR") == 0) {
        out += dir_.path(), at += 3;
      } else if (text.compare(at, 2, "DB") == 0) {
        out += db_, at += 2;
      } else {
        out += text[at++];
      }
    }
    return out;
  }
};

TEST_P(CliMessage, SaysWhatHappened) {
  Prepare("", Placed(GetParam().IniExtra));
  std::vector<std::string> args;
  for (const std::string& word : GetParam().Args) args.push_back(Placed(word));
  const CliResult r = Run(args);
  EXPECT_EQ(r.Status, GetParam().Status);
  EXPECT_EQ(r.Err, Placed(GetParam().Err));
  EXPECT_EQ(ReadWholeFile(db_), sigs_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliMessage,
    ::testing::Values(
        MessageRow{"numberTooLarge",
                   {"show", "99999999999999999999"},
                   "",
                   1,
                   "tessivo-cli: DB: no sig number that high (9223372036854775807 or more), it holds 3 sigs\n"},
        MessageRow{"exportToAFolder", {"export", "DIR"}, "", 1, "tessivo-cli: DIR: Is a folder, not a file\n"},
        MessageRow{"lineBreakInAFileName",
                   {"--db", "DIR/new\nline.sdb", "count"},
                   "",
                   1,
                   "tessivo-cli: DIR/new\\nline.sdb: File not found\n"},
        MessageRow{"emailInfoNone",
                   {"random"},
                   "EmailInfFile=NONE\n",
                   0,
                   "tessivo-cli: DIR/email-info.txt: cannot be opened; no e-mail info added to the end\n"},
        MessageRow{"emailInfoIsTheCollection",
                   {"random"},
                   "EmailInfFile=DB\n",
                   1,
                   "tessivo-cli: The e-mail info file DB is the sigs database; its sigs are no e-mail info, and so it "
                   "is not used\n"},
        MessageRow{"overLongSetting",
                   {"count"},
                   "ActiveFile=" + std::string(1500, 'a') + "\n",
                   1,
                   "tessivo-cli: DIR/Tessivo.ini: the value of ActiveFile is 1500 bytes long, over the 1023 a setting "
                   "may hold\n"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The owner's add replaces the collection by a new file, which takes the
// old one's ACL: the user named in it keeps write access, the group gains none.
TEST_F(CliSafety, AnAddByTheOwnerKeepsTheCollectionsAcl) {
  Prepare("");
  ::chmod(dir_.path().c_str(), 0777);
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(db_.c_str(), 65534, 65534), 0);
  }
  acl_t acl = ::acl_from_text("u::rw-,u:1502:rw-,g::r--,m::rw-,o::r--");
  const int set = ::acl_set_file(db_.c_str(), ACL_TYPE_ACCESS, acl);
  ::acl_free(acl);
  if (set != 0 && errno == ENOTSUP) GTEST_SKIP() << "the file system holds no ACLs";
  ASSERT_EQ(set, 0);
  const CliResult r = RunCliAsNobody({"--ini", ini_, "add", "four"}, dir_.path());
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({"four"}));
  acl = ::acl_get_file(db_.c_str(), ACL_TYPE_ACCESS);
  char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
  EXPECT_STREQ(text, "user::rw-,user:1502:rw-,group::r--,mask::rw-,other::r--");
  ::acl_free(text);
  ::acl_free(acl);
}

// A FIFO named for import is read once its writer comes, as cat reads it.
TEST_F(CliSafety, ImportOfAFifoWaitsForItsWriter) {
  Prepare("");
  const std::string fifo = dir_.file("quotes");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&fifo] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::ofstream(fifo) << "four\n%\nfive\n";
  });
  const CliResult r = RunCliBounded({"--ini", ini_, "import", fifo}, dir_.path(), "/dev/null");
  writer.join();
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, fifo + ": 2 sigs added, 0 duplicates skipped, 0 refused\n");
  EXPECT_EQ(ReadWholeFile(db_), sigs_ + SigsDBOf({"four", "five"}));
}

}  // namespace
}  // namespace tessivo::test
