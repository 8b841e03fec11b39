// Fortune files in and out: the real collection of Debian's fortunes package
// round trip, duplicates, and what is not a fortune file.

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

namespace fs = std::filesystem;

// The quote collections of the fortunes package: each plain file with its
// index beside it (the .u8 names are links to the same files).
std::vector<std::string> FortuneFiles() {
  std::vector<std::string> files;
  // Without the package the list is empty, and the round trip test skips itself.
  if (!fs::is_directory(FORTUNES_DIR)) return files;
  for (const auto& entry : fs::directory_iterator(FORTUNES_DIR)) {
    const fs::path& p = entry.path();
    // is_regular_file follows links, so links are ruled out separately; otherwise the same quotes
    // would be imported twice.
    if (entry.is_regular_file() && !entry.is_symlink() && p.extension() != ".dat" && fs::exists(p.string() + ".dat"))
      files.push_back(p.string());
  }
  // A directory is listed in no fixed order; sorting makes the order of import, and so the
  // collection's bytes, the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

class CliFortune : public CliTest {
 protected:
  void SetUp() override { WriteIni("Y", "-"); }
};

// In q.txt the first "one" quote is added, its repeat and "last" (already in the collection) are
// duplicates, and the long quote and the Ctrl-Z one are refused. The empty quote between the two %
// lines counts as nothing. In dos.txt "last" is again a duplicate.
TEST_F(CliFortune, SmallFileInLfAndCrLfWithRefusalsAndDuplicates) {
  WriteBytes(dir_.file("q.txt"),
             "one\n\tsaid\n%\n%\n" + std::string(1300, 'L') + "\n%\nctrl\x1az\n%\none\n\tsaid\n%\nlast");
  WriteBytes(dir_.file("dos.txt"), "dos one\r\nline\r\n%\r\nlast\r\n");
  WriteSigs({"last"});
  CliResult r = Run({"import", "q.txt", "dos.txt"});
  EXPECT_EQ(r.Status, 1) << "two quotes were refused";
  EXPECT_EQ(r.Out,
            "q.txt: 1 sig added, 2 duplicates skipped, 2 refused\n"
            "dos.txt: 1 sig added, 1 duplicate skipped, 0 refused\n");
  EXPECT_NE(r.Err.find("q.txt:5: the quote is 1300 bytes long"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("q.txt:7: the quote holds a byte 26"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"last", "one\r\n\tsaid", "dos one\r\nline"}));

  EXPECT_EQ(Run({"export", "out.txt"}).Status, 0);
  // Export writes LF line ends and a % line after each quote, the last one included.
  EXPECT_EQ(ReadWholeFile(dir_.file("out.txt")), "last\n%\none\n\tsaid\n%\ndos one\nline\n%\n");
  EXPECT_EQ(Run({"export", "-"}).Out, ReadWholeFile(dir_.file("out.txt")));
}

TEST_F(CliFortune, BinaryAndUnreadableFilesAddNothing) {
  std::string binary(4096, '\0');
  // Two of every three bytes stay NUL, so the blob cannot pass for text.
  for (std::size_t i = 0; i < binary.size(); i += 3) binary[i] = static_cast<char>(i * 7);
  WriteBytes(dir_.file("blob"), binary);
  CliResult r = Run({"import", "blob", "missing.txt"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("blob: not a fortune file"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("missing.txt: File not found"), std::string::npos) << r.Err;
  EXPECT_FALSE(Exists(db_)) << "no collection is created when nothing is added";
}

TEST_F(CliFortune, ExportWarnsOfSigsThatWouldNotReadBackTheSame) {
  // Sig 2 would come back with CR LF for its lone LF, sig 3 would be split at its % line, and sig
  // 4 is longer than the 1199 bytes an add accepts. Sig 1 must bring no warning, and the export
  // still succeeds.
  WriteSigs({"fine", "lone\nLF", "a\r\n%\r\nb", std::string(1201, 'x')});
  CliResult r = Run({"export", "out.txt"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Err.find("sig 2 "), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("sig 3 "), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("sig 4 is 1201 bytes"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("sig 1 "), std::string::npos) << r.Err;
}

TEST_F(CliFortune, FortunesCollectionRoundTrip) {
  const std::vector<std::string> files = FortuneFiles();
  if (files.empty()) GTEST_SKIP() << "Debian's fortunes package is not installed";
  std::vector<std::string> args{"import"};
  args.insert(args.end(), files.begin(), files.end());
  CliResult first = Run(args);
  // Status 1 is accepted because real files may hold quotes that are refused, which does not stop
  // the rest from being added.
  ASSERT_TRUE(first.Status == 0 || first.Status == 1) << first.Err;
  const std::string collection = ReadWholeFile(db_);
  const int count = std::stoi(Run({"count"}).Out);
  EXPECT_GT(count, 10000);

  CliResult again = Run(args);
  std::size_t lines = 0;
  // The colon and space in front keep "10 sigs added" from matching, so this counts just the files
  // that added nothing.
  for (std::size_t at = 0; (at = again.Out.find(": 0 sigs added", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, files.size()) << "a second import adds nothing: " << again.Out;
  EXPECT_EQ(ReadWholeFile(db_), collection);

  ASSERT_EQ(Run({"export", "all.txt"}).Status, 0);
  const std::string copy = dir_.file("copy.sdb");
  // The --db option names a new collection in place of the INI file's, so each exported quote has
  // to be added, with no duplicates or refusals.
  CliResult back = RunCli({"--ini", ini_, "--db", copy, "import", "all.txt"}, dir_.path());
  EXPECT_EQ(back.Status, 0) << back.Err;
  EXPECT_EQ(back.Out, "all.txt: " + std::to_string(count) + " sigs added, 0 duplicates skipped, 0 refused\n");
  // Compared inside EXPECT_TRUE so that a failure does not print both collections in full.
  EXPECT_TRUE(ReadWholeFile(copy) == collection) << "export then import gives the same SDB bytes";
}

}  // namespace
}  // namespace tessivo::test
