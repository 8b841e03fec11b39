// The one checked path every file write takes: old content or new, never a part.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "as_nobody.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::AsNobody;

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

// Writes real files in a temporary folder through WriteFileAtomically, then looks at what is left:
// content, mode, owner, inode, links, ACL and stray names. CodeOf folds a call into a number, 0
// for success or the IOError's code, so a refusal can be compared directly and can come back from
// the callable given to AsNobody; other exceptions pass through it and fail the test. EntriesIn
// exposes a forgotten temporary, and StatOf gives the owner, mode and inode that tell a rename
// from a rewrite in place. Tests that need a second user are skipped or shortened when not run as
// root.
int CodeOf(const std::string& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, bytes);
    return 0;
  } catch (const IOError& e) {
    return e.code();
  }
}

size_t EntriesIn(const std::string& dir) {
  // The iterator leaves out "." and "..", so a folder holding one file counts as 1.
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
  // The mask drops the file type bits that st_mode also carries, but keeps setuid, setgid and
  // sticky next to the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file is left";
}

TEST(WriteFileAtomically, FollowsSymlinksAndReplacesTheTarget) {
  TempDir dir;
  fs::create_directory(dir.file("real"));
  const std::string target = dir.file("real/sig.txt");
  WriteBytes(target, "old");
  // The link's text is relative, so it has to be resolved from the link's own folder and not from
  // the working directory.
  fs::create_symlink("real/sig.txt", dir.file("link"));
  WriteFileAtomically(dir.file("link"), "through the link");
  EXPECT_TRUE(fs::is_symlink(dir.file("link")));
  EXPECT_EQ(ReadBytes(target), "through the link");

  // Here the target does not exist yet: the write must create it where the link points, though
  // there is no old file to take a mode or owner from.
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
  // The device refuses each write with ENOSPC. Code 101 therefore shows that the bytes went to the
  // device itself and that the error was not lost.
  EXPECT_EQ(CodeOf("/dev/full", "some bytes"), 101);
}

TEST(WriteFileAtomically, FifoWithoutReaderFailsAtOnceAndWithReaderGetsTheBytes) {
  TempDir dir;
  const std::string fifo = dir.file("sig.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // An ordinary open of a FIFO for writing waits until someone opens it for reading, so a plain
  // blocking open would hang the test here.
  EXPECT_NE(CodeOf(fifo, "nobody listens"), 0) << "no reader must not hang";

  std::string got;
  // The thread alone touches the string until the join below, so it needs no lock. Its read ends
  // once the writer has closed the FIFO.
  std::thread reader([&] { got = ReadBytes(fifo); });
  // The reader may not have opened yet; try until it has.
  int code = -1;
  // 200 tries with 10 ms between them give the reader about two seconds to open its end.
  for (int i = 0; i < 200 && code != 0; ++i) {
    code = CodeOf(fifo, "-- \r\nhello\r\n");
    if (code != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(got, "-- \r\nhello\r\n");
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. After a failed stat the caller gets a zeroed struct.
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// A user who may write the file but not the folder: the file is rewritten in place.
TEST(WriteFileAtomically, FolderThatTakesNoNewFileRewritesAWritableFileInPlace) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "precious old content");
  ::chmod(path.c_str(), 0666);
  ::chmod(dir.path().c_str(), 0755);
  // Mode 0755 lets other users create nothing in the folder, so a temporary and a rename are both
  // out of reach, while 0666 still lets them open the file itself.
  EXPECT_EQ(AsNobody([&] { return CodeOf(path, "new"); }), 0);
  // The old content is 20 bytes and the new one 3, so equality also proves that the old tail was
  // cut off.
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// As "echo x > file" does: a file the user may not write is not replaced,
// though the folder would take a renamed copy.
TEST(WriteFileAtomically, FileTheUserMayNotWriteIsRefused) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "read only");
  ::chmod(dir.path().c_str(), 0777);
  // Only root can give a file away. Owned by 65534 with mode 0444, the file is refused by its own
  // missing write bit; without root it already belongs to the user running the test.
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  ::chmod(path.c_str(), 0444);
  // The folder is open to everyone, so code 5 can only come from the check of the file's own
  // permissions.
  EXPECT_EQ(AsNobody([&] { return CodeOf(path, "replacement"); }), 5);
  EXPECT_EQ(ReadBytes(path), "read only");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// A file of another user (root saving a user's file) or one of two hard
// links keeps its owner, group, mode and inode.
TEST(WriteFileAtomically, KeepsOwnerGroupModeAndHardLinks) {
  TempDir dir;
  const std::string path = dir.file("shared.sdb");
  const std::string link = dir.file("second-name.sdb");
  WriteBytes(path, "old");
  const bool root = ::getuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  ::chmod(path.c_str(), 0660);
  const struct stat before = StatOf(path);
  WriteFileAtomically(path, "owned as before");
  struct stat after = StatOf(path);
  EXPECT_EQ(ReadBytes(path), "owned as before");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);

  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  // Taken after the first write, which was free to replace the file and so change its inode. From
  // here on there are two names, and a rename over one would leave the other with the old content.
  const ino_t inode = after.st_ino;
  WriteFileAtomically(link, "both names");
  after = StatOf(path);
  EXPECT_EQ(ReadBytes(path), "both names");
  EXPECT_EQ(after.st_ino, inode) << "rewritten in place, the link kept";
  EXPECT_EQ(after.st_nlink, 2u);
  WriteFileAtomically(link, "x");
  EXPECT_EQ(ReadBytes(path), "x") << "a shorter content is cut to its size";
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

// A group's collection in a group-writable folder, saved by a member of the
// group who does not own it: rewritten in place, still the owner's.
TEST(WriteFileAtomically, GroupMemberSavingTheOwnersFileKeepsTheOwner) {
  if (::getuid() != 0) GTEST_SKIP() << "needs two users";
  TempDir dir;
  const std::string path = dir.file("group.sdb");
  WriteBytes(path, "the group's sigs");
  // The group may create files in this folder, so a rename would be possible. It would leave the
  // file owned by the member, who cannot give it back to root.
  ASSERT_EQ(::chown(dir.path().c_str(), 0, 65534), 0);
  ::chmod(dir.path().c_str(), 0775);
  ASSERT_EQ(::chown(path.c_str(), 0, 65534), 0);
  ::chmod(path.c_str(), 0660);
  EXPECT_EQ(AsNobody([&] { return CodeOf(path, "saved by a member"); }), 0);
  const struct stat after = StatOf(path);
  EXPECT_EQ(ReadBytes(path), "saved by a member");
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(after.st_mode & 07777, 0660u);
}

TEST(WriteFileAtomically, NewFileTakesItsModeFromTheUmaskWithoutChangingIt) {
  TempDir dir;
  const mode_t old = ::umask(027);
  WriteFileAtomically(dir.file("new.sig"), "x");
  // The mask can only be read by setting another, so restoring the old one also reports the one
  // the write left in force. It belongs to the whole process and must not leak into later tests.
  const mode_t during = ::umask(old);
  EXPECT_EQ(during, 027u);
  // A new file asks for 0666, and 0666 without the bits of 027 is 0640.
  EXPECT_EQ(StatOf(dir.file("new.sig")).st_mode & 07777, 0640u);
}

// One combination of owners, and whether root, who does the following in this test, should get
// through the link.
struct PlantedLinkRow {
  const char* Name;
  uid_t LinkOwner;
  uid_t FolderOwner;
  bool Followed;
};

class PlantedLink : public ::testing::TestWithParam<PlantedLinkRow> {};

// The system's rule for links in a sticky world-writable folder such as /tmp:
// followed only when the follower or the folder's owner owns the link.
TEST_P(PlantedLink, InAStickyWorldWritableFolderIsFollowedOnlyAsTheSystemWould) {
  if (::getuid() != 0) GTEST_SKIP() << "needs a link owned by another user";
  TempDir dir;
  const std::string shared = dir.file("shared");
  const std::string victim = dir.file("victim");
  const std::string link = shared + "/active.sig";
  fs::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), GetParam().FolderOwner, GetParam().FolderOwner), 0);
  ::chmod(shared.c_str(), 01777);
  WriteBytes(victim, "a user's .bashrc");
  fs::create_symlink(victim, link);
  // lchown changes the link itself; chown would go through it and change the victim's owner.
  ASSERT_EQ(::lchown(link.c_str(), GetParam().LinkOwner, GetParam().LinkOwner), 0);
  // Reads of an e-mail info file or a settings file meet the same rule.
  const std::function<void()> reads[] = {[&] { ReadWholeFile(link); }, [&] { TryReadTextFile(link, 100); }};
  for (const auto& read : reads) {
    // Holds unless the read throws, so one flag serves both outcomes, and the code is checked only
    // for a refusal.
    bool followed = true;
    try {
      read();
    } catch (const IOError& e) {
      followed = false;
      EXPECT_EQ(e.code(), 5);
    }
    EXPECT_EQ(followed, GetParam().Followed);
  }
  EXPECT_EQ(CodeOf(link, "a sig"), GetParam().Followed ? 0 : 5);
  // A refused write must also leave the victim's bytes alone, not merely report code 5.
  EXPECT_EQ(ReadBytes(victim), GetParam().Followed ? "a sig" : "a user's .bashrc");
  EXPECT_TRUE(fs::is_symlink(link));
}

// With root (0) as follower: a link of 65534 in root's folder matches neither owner and is
// refused; a link of 0 matches the follower; a link of 65534 in a folder of 65534 matches the
// folder's owner.
INSTANTIATE_TEST_SUITE_P(Owners, PlantedLink,
                         ::testing::Values(PlantedLinkRow{"anotherUsersLink", 65534, 0, false},
                                           PlantedLinkRow{"ownLink", 0, 0, true},
                                           PlantedLinkRow{"folderOwnersLink", 65534, 65534, true}),
                         [](const auto& row) { return std::string(row.param.Name); });

// A save by rename gives the new file the ACL and the extended attributes of
// the old: the user named in the ACL keeps write access, the group gains none.
TEST(WriteFileAtomically, KeepsAclsAndExtendedAttributes) {
  TempDir dir;
  const std::string path = dir.file("q.sdb");
  WriteBytes(path, "old");
  ::chmod(path.c_str(), 0640);
  // Once an ACL has a mask, the group bits of st_mode show the mask, here rw-, although the group
  // itself has r--. Copying the mode alone would give 0660: the group could write and user 1502
  // would be lost.
  acl_t acl = ::acl_from_text("u::rw-,u:1502:rw-,g::r--,m::rw-,o::---");
  ASSERT_NE(acl, nullptr);
  const int aclSet = ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl);
  ::acl_free(acl);
  if (aclSet != 0 && errno == ENOTSUP) GTEST_SKIP() << "the file system holds no ACLs";
  ASSERT_EQ(aclSet, 0);
  // Not every file system takes user attributes, so the result decides whether they are checked at
  // the end.
  const bool attributes = ::setxattr(path.c_str(), "user.origin", "kept", 4, 0) == 0;
  const ino_t before = StatOf(path).st_ino;

  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  // The old file holds its inode until the rename, so the numbers must differ. A rewrite in place
  // would keep ACL and attributes by itself and prove nothing.
  EXPECT_NE(StatOf(path).st_ino, before) << "replaced by a rename";
  acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
  EXPECT_STREQ(text, "user::rw-,user:1502:rw-,group::r--,mask::rw-,other::---");
  ::acl_free(text);
  ::acl_free(acl);
  if (attributes) {
    // The attribute is stored as 4 bytes without a terminator; the zeroed buffer supplies it for
    // the string comparison.
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
}

// Sets a file's times back by seconds.
void Age(const std::string& path, int seconds) {
  const auto then = fs::last_write_time(path) - std::chrono::seconds(seconds);
  fs::last_write_time(path, then);
}

TEST(WriteFileAtomically, RemovesStaleTemporariesOfItsOwnTargetOnly) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "old");
  struct Leftover {
    std::string Name;
    bool Stale;
  };
  // Stale means expected to go, not merely old. 123 is old, numbered and unlocked, so it goes; 456
  // is fresh, x1 and the empty suffix are no numbers, other.sdb is another target, and 789 is
  // locked.
  const Leftover leftovers[] = {{"db.sdb.tmp-123", true},   {"db.sdb.tmp-456", false}, {"db.sdb.tmp-x1", false},
                                {"other.sdb.tmp-1", false}, {"db.sdb.tmp-", false},    {"db.sdb.tmp-789", false}};
  for (const Leftover& l : leftovers) WriteBytes(dir.file(l.Name), "partial");
  for (const char* old : {"db.sdb.tmp-123", "db.sdb.tmp-x1", "other.sdb.tmp-1", "db.sdb.tmp-", "db.sdb.tmp-789"})
    Age(dir.file(old), 3600);
  // A save still at work holds the lock on its temporary, however old.
  const int busy = ::open(dir.file("db.sdb.tmp-789").c_str(), O_RDONLY | O_CLOEXEC);
  // flock belongs to the open file, not the process, so this lock also holds off the save below,
  // which opens the file separately. It must stay open until that save returns.
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  WriteFileAtomically(path, "new");
  ::close(busy);
  EXPECT_EQ(ReadBytes(path), "new");
  for (const Leftover& l : leftovers) EXPECT_EQ(test::Exists(dir.file(l.Name)), !l.Stale) << l.Name;
}

TEST(WriteFileAtomically, ReadersNeverSeeAPartialFile) {
  TempDir dir;
  const std::string path = dir.file("active.sig");
  // Different letters and lengths make a mixture, a cut file or an empty one equal to neither
  // string.
  const std::string a(20000, 'a'), b(30000, 'b');
  // Written before the reader starts, so that it never meets a missing file.
  WriteFileAtomically(path, a);
  std::atomic<bool> done{false};
  int torn = 0;
  std::thread reader([&] {
    while (!done) {
      std::string seen = ReadBytes(path);
      if (seen != a && seen != b) ++torn;
    }
  });
  // Starts with b, since a is already there, and alternates, so each write changes the content.
  for (int i = 0; i < 500; ++i) WriteFileAtomically(path, i % 2 ? a : b);
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

// Pieces of every size, around the sink's own buffer, reach the file in order.
TEST(WriteFileAtomically, StreamedPiecesArriveWholeAndInOrder) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  std::string expected;
  WriteFileAtomically(path, [&](ByteSink& sink) {
    for (std::size_t size : {0u, 1u, 1000u, 300000u, 7u, 262144u, 262143u, 2u}) {
      // The letter follows from the bytes so far: the empty piece adds one newline, the next is
      // 'b', and after 3 bytes the 1000-byte piece is 'd'. Neighbours differ, so a swap or loss
      // shows.
      const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
      sink.append(piece);
      sink.push_back('\n');
      expected += piece + '\n';
    }
  });
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(WriteFileAtomically, AProducerThatFailsPartWayLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  WriteBytes(path, "old");
  // The producer's own exception must reach the caller with its type intact, and before the new
  // content has taken the file's name.
  EXPECT_THROW(WriteFileAtomically(path,
                                   [](ByteSink& sink) {
                                     sink.append(std::string(600000, 'n'));  // some of it already on disk
                                     throw AppError("the records ran out");
                                   }),
               AppError);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file is removed";
}

TEST(ReadFileBytes, DataBeforeCtrlZ) {
  // The literal is split because c and d are hex digits and would otherwise be read as part of the
  // \x escape.
  EXPECT_EQ(DataBeforeCtrlZ("ab\x1a"
                            "cd"),
            "ab");
  EXPECT_EQ(DataBeforeCtrlZ("abcd"), "abcd");
  EXPECT_EQ(DataBeforeCtrlZ(""), "");
}

}  // namespace
}  // namespace tessivo
