// add and delete rewrite the collection the window reads, in its format.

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
  EXPECT_EQ(ReadWholeFile(db), SdbOf({"first"})) << "a missing collection is created";

  EXPECT_EQ(Run({"add"}, "two\nlines\n").out, "2\n");
  EXPECT_EQ(Run({"add", "--after", "1", "--", "-between-"}).out, "2\n");
  EXPECT_EQ(Run({"add"}, "dos\r\ntext\r\n\r\n").out, "4\n");
  EXPECT_EQ(ReadWholeFile(db), SdbOf({"first", "-between-", "two\r\nlines", "dos\r\ntext\r\n"}));

  EXPECT_EQ(Run({"delete", "2"}).status, 0);
  EXPECT_EQ(Run({"delete", "1"}).status, 0);
  EXPECT_EQ(ReadWholeFile(db), SdbOf({"two\r\nlines", "dos\r\ntext\r\n"}));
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
  EXPECT_EQ(ReadWholeFile(db), SdbOf({"kept"}));
  EXPECT_EQ(Run({"add", std::string(1199, 'x')}).status, 0) << "1199 bytes fit";
}

// add and delete stream the file through: the bytes after a Ctrl-Z stay as
// they are, the user hears of them, and a number past the end changes nothing.
TEST_F(CliEdit, AddAndDeleteKeepTheBytesAfterACtrlZ) {
  WriteBytes(db, std::string("one\0two\0\x1atail\0", 14));
  CliResult r = Run({"add", "three"});
  EXPECT_EQ(r.out, "3\n");
  EXPECT_NE(r.err.find("Ctrl-Z"), std::string::npos) << r.err;
  EXPECT_EQ(ReadWholeFile(db), std::string("one\0two\0three\0\x1atail\0", 20));
  r = Run({"delete", "4"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no sig number 4, it holds 3 sigs"), std::string::npos) << r.err;
  EXPECT_EQ(Run({"delete", "1"}).status, 0);
  EXPECT_EQ(ReadWholeFile(db), std::string("two\0three\0\x1atail\0", 16));
}

}  // namespace
}  // namespace tessivo::test
