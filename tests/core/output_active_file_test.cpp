// The active sig file as the mail program finds it: whole, old or new.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>

#include "output/active_sig.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;

// With SigIDChar "N" no "-- " line is added, so the expected files are just the sig and a line
// end. The info path is set but its file is not created; a test that switches UseEmInf on supplies
// one.
Settings ActiveSettings(const TempDir& dir) {
  Settings s;
  s.ActiveFile = dir.file("active.sig");
  s.EmailInfFile = dir.file("info.txt");
  s.UseActive = Flag("+");
  s.SigIDChar = Flag("N");
  return s;
}

// Gives 0 for a write that worked, else the code of the IOError. Any other exception passes
// through and fails the test.
int CodeOf(const Settings& s) {
  try {
    WriteActiveSigFile("sig", s, ActiveSigWriter::ChooseClick);
    return 0;
  } catch (const IOError& e) {
    return e.code();
  }
}

TEST(ActiveSigFile, EachChoiceReplacesTheWholeFile) {
  TempDir dir;
  Settings s = ActiveSettings(dir);
  // The old file is far longer than the new texts, so a write over it that did not shorten it
  // would leave a tail of 'o'.
  test::WriteBytes(s.ActiveFile, std::string(5000, 'o'));
  WriteActiveSigFile("first", s, ActiveSigWriter::ChooseClick);
  const ComposedSig second = WriteActiveSigFile("second", s, ActiveSigWriter::WriteActiveSig);
  EXPECT_EQ(ReadWholeFile(s.ActiveFile), "second\n");
  EXPECT_EQ(second.Bytes, "second\n");
}

TEST(ActiveSigFile, FailuresLeaveTheOldFileAndSayWhy) {
  TempDir dir;
  Settings s = ActiveSettings(dir);
  test::WriteBytes(s.ActiveFile, "old");
  s.UseEmInf = Flag("+");
  s.EmailInfFile = "/proc/self/mem";  // opens, but cannot be read
  EXPECT_THROW(WriteActiveSigFile("new", s, ActiveSigWriter::ChooseClick), IOError);
  EXPECT_EQ(ReadWholeFile(s.ActiveFile), "old");

  // Switched off again, so that the unreadable info file cannot cause the failures checked next.
  s.UseEmInf = Flag("-");
  s.ActiveFile.clear();
  EXPECT_EQ(CodeOf(s), 2) << "an empty path is a file that cannot be created";
  s.ActiveFile = dir.file("no/folder/active.sig");
  EXPECT_EQ(CodeOf(s), 2);
}

// Opening a FIFO for writing normally waits for a reader. There is none here, so a write that
// waited would hang the test instead of failing it.
TEST(ActiveSigFile, FifoWithoutReaderFailsAtOnce) {
  TempDir dir;
  Settings s = ActiveSettings(dir);
  ASSERT_EQ(::mkfifo(s.ActiveFile.c_str(), 0600), 0);
  EXPECT_NE(CodeOf(s), 0);
}

TEST(ActiveSigFile, AReaderNeverSeesATornFile) {
  TempDir dir;
  Settings s = ActiveSettings(dir);
  s.UseEmInf = Flag("+");
  test::WriteBytes(s.EmailInfFile, std::string(3000, 'i'));
  const std::string sigA(1000, 'a');
  const std::string sigB(700, 'b');
  const std::string fileA = ComposeActiveSig(sigA, s, ActiveSigWriter::ChooseClick, TextForm::LinuxText).Bytes;
  const std::string fileB = ComposeActiveSig(sigB, s, ActiveSigWriter::ChooseClick, TextForm::LinuxText).Bytes;
  // Written before the reader starts, so its first read already finds one of the two texts.
  WriteActiveSigFile(sigA, s, ActiveSigWriter::ChooseClick);

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> reads{0};
  // The thread only counts, and the check follows the join. The two files differ in length, 1163
  // and 863 bytes, the info line being cut to 160, so a mixed, cut or empty read matches neither.
  std::thread reader([&] {
    while (!done) {
      const std::string seen = ReadWholeFile(s.ActiveFile);
      if (seen != fileA && seen != fileB) ++torn;
      ++reads;
    }
  });
  for (int i = 0; i < 500; ++i) WriteActiveSigFile(i % 2 ? sigA : sigB, s, ActiveSigWriter::ChooseClick);
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

}  // namespace
}  // namespace tessivo
