// A file rewritten in place (here: one with a second name in another folder)
// on real files, with writers killed at random points: readers see the old
// content or the new, a rewrite cut short is completed through either name,
// and a journal that is not a whole one of this program's is never used.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/atomic_write.h"
#include "platform/file_read.h"
#include "platform/rewrite_journal.h"
#include "store/sigsdb_lock.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Two contents of the same size that differ in every piece, so that a mix shows.
std::string Content(char fill) { return std::string(1024 * 1024, fill); }

std::string JournalOf(const std::string& path) {
  char value[4096];
  const ssize_t n = ::getxattr(path.c_str(), "user.tessivo.rewrite", value, sizeof value);
  return n > 0 ? std::string(value, static_cast<std::size_t>(n)) : std::string();
}

bool IsOldOrNew(const std::string& bytes) { return bytes == Content('o') || bytes == Content('n'); }

// The file as two names in two folders, a/q.sdb and b/q.sdb.
class HardLinkedFile : public ::testing::Test {
 protected:
  HardLinkedFile() {
    std::filesystem::create_directory(dir_.file("a"));
    std::filesystem::create_directory(dir_.file("b"));
    WriteBytes(a_, Content('o'));
    std::filesystem::create_hard_link(a_, b_);
  }

  // Kills a writer of the new content through a once the file points at its
  // journal: from then until the rewrite is done, at a point of the copy that
  // the machine's load decides.
  void LeaveARewriteCutShort() {
    for (int attempt = 0; attempt < 20; ++attempt) {
      WriteFileAtomically(a_, Content('o'));
      const pid_t writer = ::fork();
      if (writer == 0) {
        WriteFileAtomically(a_, Content('n'));
        ::_exit(0);
      }
      while (::waitpid(writer, nullptr, WNOHANG) == 0) {
        if (!JournalOf(a_).empty()) {
          ::kill(writer, SIGKILL);
          ::waitpid(writer, nullptr, 0);
          if (!JournalOf(a_).empty()) return;
          break;
        }
      }
    }
    GTEST_SKIP() << "no writer was caught inside its rewrite in 20 tries";
  }

  TempDir dir_;
  const std::string a_ = dir_.file("a/q.sdb");
  const std::string b_ = dir_.file("b/q.sdb");
};

TEST_F(HardLinkedFile, ARewriteCutShortIsCompletedByTheNextReaderOrWriterThroughEitherName) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Use;
  };
  const Case cases[] = {
      {"read through a", [&](const std::string&) { EXPECT_EQ(ReadWholeFile(a_), Content('n')); }},
      {"read through b", [&](const std::string&) { EXPECT_EQ(ReadWholeFile(b_), Content('n')); }},
      {"lock through b", [&](const std::string&) { const SigsDBLock lock(b_); }},
      {"save through b", [&](const std::string&) { WriteFileAtomically(b_, Content('n')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LeaveARewriteCutShort();
    if (IsSkipped()) return;
    const std::string journal = JournalOf(a_);
    c.Use(journal);
    EXPECT_EQ(ReadBytes(a_), Content('n'));
    EXPECT_EQ(JournalOf(b_), "") << "the file no longer points at a journal";
    EXPECT_FALSE(std::filesystem::exists(journal));
  }
}

// The change made through b after a completed rewrite is never undone by the
// journal of a: once the file no longer points at it, it is of no use.
TEST_F(HardLinkedFile, AChangeThroughTheOtherNameIsKept) {
  LeaveARewriteCutShort();
  if (IsSkipped()) return;
  const std::string journal = JournalOf(a_);
  std::filesystem::copy_file(journal, dir_.file("kept-journal"));
  WriteFileAtomically(b_, Content('x'));
  // The journal put back, as a user who could not remove it would leave it.
  std::filesystem::copy_file(dir_.file("kept-journal"), journal);
  EXPECT_EQ(ReadWholeFile(a_), Content('x'));
  { const SigsDBLock lock(a_); }
  EXPECT_EQ(ReadBytes(a_), Content('x'));
}

// Readers sample the file while writers are killed at random points: each
// read is the old content or the new, never a mix.
TEST_F(HardLinkedFile, ReadersSeeOldOrNewWhileWritersAreKilled) {
  std::mt19937 random(std::random_device{}());
  int kills = 0;
  int reads = 0;
  for (; kills < 60; ++kills) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      for (int i = 0;; ++i) WriteFileAtomically(i % 2 == 0 ? a_ : b_, Content(i % 2 == 0 ? 'n' : 'o'));
    }
    const pid_t reader = ::fork();
    if (reader == 0) {
      for (int i = 0; i < 10; ++i) {
        if (!IsOldOrNew(ReadWholeFile(i % 2 == 0 ? a_ : b_))) ::_exit(1);
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    int status = 0;
    ::waitpid(reader, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reader saw a mix after " << kills << " kills";
    reads += 10;
    ASSERT_TRUE(IsOldOrNew(ReadWholeFile(kills % 2 == 0 ? a_ : b_))) << "after " << kills << " kills";
  }
  RecordProperty("reads", reads);
}

// A journal that is damaged, or that someone else could have made or
// changed, stops the writer and the reader with a message naming it and the
// file; the file is left as it is.
TEST_F(HardLinkedFile, AJournalThatIsNotWholeOrNotOursIsRefused) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Spoil;
    const char* Says;
  };
  const auto rewrite = [](const std::string& journal, const std::function<void(std::string&)>& change) {
    std::string bytes = ReadBytes(journal);
    change(bytes);
    WriteBytes(journal, bytes);
  };
  const auto replace = [](const std::string& journal, const std::function<void()>& make) {
    std::filesystem::remove(journal);
    make();
  };
  const Case cases[] = {
      {"a byte of the content changed",
       [&](const std::string& j) { rewrite(j, [](std::string& s) { s[s.size() / 2] ^= 1; }); }, "damaged"},
      {"cut short", [&](const std::string& j) { rewrite(j, [](std::string& s) { s.resize(s.size() - 10); }); },
       "damaged"},
      {"header cut short", [&](const std::string& j) { rewrite(j, [](std::string& s) { s.resize(40); }); }, "damaged"},
      {"the header's size changed",
       [&](const std::string& j) {
         rewrite(j, [](std::string& s) { s.replace(s.find(" 1048576 "), 9, " 1048575 "); });
       },
       "damaged"},
      {"others may write it", [](const std::string& j) { ::chmod(j.c_str(), 0666); }, "not one this program made"},
      {"a symbolic link",
       [&](const std::string& j) { replace(j, [&] { std::filesystem::create_symlink(dir_.file("elsewhere"), j); }); },
       "symbolic link"},
      {"a FIFO", [&](const std::string& j) { replace(j, [&] { ::mkfifo(j.c_str(), 0600); }); }, "not a regular"},
      {"a second name", [&](const std::string& j) { std::filesystem::create_hard_link(j, dir_.file("x")); },
       "other names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(dir_.file("x"));
    LeaveARewriteCutShort();
    if (IsSkipped()) return;
    const std::string journal = JournalOf(a_);
    c.Spoil(journal);
    const std::string torn = ReadBytes(a_);
    for (const std::string& name : {a_, b_}) {
      for (const bool writer : {true, false}) {
        try {
          if (writer) {
            const SigsDBLock lock(name);
          } else {
            ReadWholeFile(name);
          }
          ADD_FAILURE() << (writer ? "the writer" : "the reader") << " through " << name << " used the journal";
        } catch (const RewriteJournalRefused& e) {
          const std::string text = e.what();
          EXPECT_NE(text.find(journal), std::string::npos) << text;
          EXPECT_NE(text.find(name), std::string::npos) << text;
          EXPECT_NE(text.find(c.Says), std::string::npos) << text;
        }
      }
    }
    EXPECT_EQ(ReadBytes(a_), torn) << "the file is left as it is";
    // Cleared for the next case as the message says.
    ::removexattr(a_.c_str(), "user.tessivo.rewrite");
    std::filesystem::remove(journal);
  }
}

// Runs fn in a child process as another user (65534); its exit code.
int AsOtherUser(const std::function<int()>& fn) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another user plants a journal: through the file's pointer (a user who may
// write the file may set it, but the journal's owner may not write the file),
// or at the journal's name in a shared folder without a pointer.
TEST_F(HardLinkedFile, AJournalPlantedByAnotherUserIsNeverUsed) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  ::chmod(dir_.path().c_str(), 0755);
  for (const char* folder : {"a", "b"}) ::chmod(dir_.file(folder).c_str(), 01777);
  ::chmod(a_.c_str(), 0644);  // the file is root's; the other user may only read it
  LeaveARewriteCutShort();
  if (IsSkipped()) return;
  const std::string journal = JournalOf(a_);
  const std::string bytes = ReadBytes(journal);
  const std::string torn = ReadBytes(a_);

  // The journal replaced by one of the other user's, with the same bytes.
  std::filesystem::remove(journal);
  ASSERT_EQ(AsOtherUser([&] {
              WriteBytes(journal, bytes);
              return ::chmod(journal.c_str(), 0644) == 0 ? 0 : 1;
            }),
            0);
  try {
    const SigsDBLock lock(b_);
    ADD_FAILURE() << "a planted journal was used";
  } catch (const RewriteJournalRefused& e) {
    EXPECT_NE(std::string(e.what()).find(journal), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("its owner may not write the file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(a_), torn);

  // Without a pointer a journal at the name is a leftover, which readers
  // pass by; a save that needs the name, by a user who may not remove it,
  // says so and names it.
  ::removexattr(a_.c_str(), "user.tessivo.rewrite");
  std::filesystem::remove(journal);
  WriteBytes(a_, Content('o'));
  ASSERT_EQ(::chown(a_.c_str(), 65534, 65534), 0);
  WriteBytes(journal, bytes);  // root's
  EXPECT_EQ(ReadWholeFile(b_), Content('o')) << "a reader does not look at it";
  EXPECT_EQ(AsOtherUser([&] {
              try {
                WriteFileAtomically(a_, Content('n'));
              } catch (const RewriteJournalRefused& e) {
                return std::string(e.what()).find(journal) != std::string::npos ? 0 : 2;
              }
              return 1;
            }),
            0);
  EXPECT_EQ(ReadBytes(a_), Content('o'));
}

// A name as long as a file system allows still has a temporary and a journal.
TEST(LongNames, AFileWithA255ByteNameIsSavedByRenameAndInPlace) {
  TempDir dir;
  const std::string path = dir.file(std::string(251, 'q') + ".sdb");
  WriteFileAtomically(path, "new file");
  WriteFileAtomically(path, "renamed over");
  EXPECT_EQ(ReadWholeFile(path), "renamed over");
  std::filesystem::create_hard_link(path, dir.file("short"));
  WriteFileAtomically(path, "in place");
  EXPECT_EQ(ReadWholeFile(dir.file("short")), "in place");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
}

TEST(NewFileAccess, AStateFileIsTheUsersAloneWhateverTheUmask) {
  TempDir dir;
  const mode_t old = ::umask(0);
  WriteFileAtomically(dir.file("state"), "x", NewFileAccess::OwnerOnly);
  WriteFileAtomically(dir.file("shared"), "x");
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("state").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dir.file("shared").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
}

}  // namespace
}  // namespace tessivo
