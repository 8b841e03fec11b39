// add and delete rewrite the collection the window reads, in its format.

#include <filesystem>

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

class CliEdit : public CliTest {
 protected:
  void SetUp() override { WriteIni("Y", "-"); }
};

TEST_F(CliEdit, AddFromArgumentAndStandardInputThenDelete) {
  CliResult r = Run({"add", "first"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n") << "the new sig's number";
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"first"})) << "a missing collection is created";

  EXPECT_EQ(Run({"add"}, "two\nlines\n").out, "2\n");
  EXPECT_EQ(Run({"add", "--after", "1", "--", "-between-"}).out, "2\n");
  EXPECT_EQ(Run({"add"}, "dos\r\ntext\r\n\r\n").out, "4\n");
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"first", "-between-", "two\r\nlines", "dos\r\ntext\r\n"}));

  EXPECT_EQ(Run({"delete", "2"}).status, 0);
  EXPECT_EQ(Run({"delete", "1"}).status, 0);
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"two\r\nlines", "dos\r\ntext\r\n"}));
  Run({"delete", "1"});
  Run({"delete", "1"});
  EXPECT_EQ(ReadWholeFile(db), "") << "the last delete leaves an empty file";
  EXPECT_EQ(Run({"count"}).out, "0\n");
}

TEST_F(CliEdit, TextsTheCollectionCannotHoldAreRefusedWhole) {
  WriteSigs({"kept"});
  CliResult r = Run({"add", std::string(1200, 'x')});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("1199"), std::string::npos) << r.err;
  EXPECT_EQ(Run({"add"}, std::string("nul\0byte", 8)).status, 1);
  EXPECT_EQ(Run({"add", "ctrl\x1az"}).status, 1);
  EXPECT_EQ(Run({"add", "--after", "2", "x"}).status, 1);
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"kept"}));
  EXPECT_EQ(Run({"add", std::string(1199, 'x')}).status, 0) << "1199 bytes fit";
}

// add and delete run through the window's own transaction: a missing
// collection is started only by an add, data after a Ctrl-Z is told and kept,
// and a number past the end changes nothing.
TEST_F(CliEdit, AMissingCollectionIsStartedOnlyByAnAddAndDataAfterCtrlZIsKept) {
  CliResult r = Run({"delete", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tessivo-cli: " + db + ": File not found\n");
  EXPECT_FALSE(std::filesystem::exists(db)) << "a delete creates nothing";

  WriteBytes(db, SigsDBOf({"a", "b"}) + "\x1akept");
  const std::string notice = "tessivo-cli: The sigs database " + db +
                             " holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps "
                             "it unchanged.\n";
  r = Run({"add", "--after", "1", "new"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.err, notice);
  r = Run({"delete", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, notice);
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"a", "new"}) + "\x1akept");
  r = Run({"delete", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, notice + "tessivo-cli: " + db + ": no sig number 3, it holds 2 sigs\n");
  EXPECT_EQ(ReadWholeFile(db), SigsDBOf({"a", "new"}) + "\x1akept");
}

}  // namespace
}  // namespace tessivo::test
