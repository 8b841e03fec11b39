// add and delete rewrite the collection the window reads, in its format.

#include <filesystem>

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

class CliEdit : public CliTest {
 protected:
  void SetUp() override { WriteIni("Y", "-"); }
};

// Follows one collection from a missing file to an empty one. Each add prints the number the new
// sig has at that moment, and later adds and deletes shift the numbers behind them.
TEST_F(CliEdit, AddFromArgumentAndStandardInputThenDelete) {
  CliResult r = Run({"add", "first"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "1\n") << "the new sig's number";
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"first"})) << "a missing collection is created";

  // The line end that closes the input is dropped and the inner LF is stored as CR LF.
  EXPECT_EQ(Run({"add"}, "two\nlines\n").Out, "2\n");
  // The "--" ends the options, so a text that begins with a dash is taken as the sig. It becomes
  // number 2 and moves the two-line sig to 3.
  EXPECT_EQ(Run({"add", "--after", "1", "--", "-between-"}).Out, "2\n");
  // Only one line end is dropped from the input, so of the two at the end one stays in the sig.
  EXPECT_EQ(Run({"add"}, "dos\r\ntext\r\n\r\n").Out, "4\n");
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"first", "-between-", "two\r\nlines", "dos\r\ntext\r\n"}));

  // The higher number goes first: deleting 1 first would make "-between-" number 1.
  EXPECT_EQ(Run({"delete", "2"}).Status, 0);
  EXPECT_EQ(Run({"delete", "1"}).Status, 0);
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"two\r\nlines", "dos\r\ntext\r\n"}));
  Run({"delete", "1"});
  Run({"delete", "1"});
  EXPECT_EQ(ReadWholeFile(db_), "") << "the last delete leaves an empty file";
  EXPECT_EQ(Run({"count"}).Out, "0\n");
}

TEST_F(CliEdit, TextsTheCollectionCannotHoldAreRefusedWhole) {
  WriteSigs({"kept"});
  CliResult r = Run({"add", std::string(1200, 'x')});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("1199"), std::string::npos) << r.Err;
  // The length is given because a plain literal would end at the NUL, leaving "nul", which is a
  // valid sig.
  EXPECT_EQ(Run({"add"}, std::string("nul\0byte", 8)).Status, 1);
  EXPECT_EQ(Run({"add", "ctrl\x1az"}).Status, 1);
  // The collection holds one sig, so there is no number 2 to follow.
  EXPECT_EQ(Run({"add", "--after", "2", "x"}).Status, 1);
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"kept"}));
  EXPECT_EQ(Run({"add", std::string(1199, 'x')}).Status, 0) << "1199 bytes fit";
}

// add and delete run through the window's own transaction: a missing
// collection is started only by an add, data after a Ctrl-Z is told and kept,
// and a number past the end changes nothing.
TEST_F(CliEdit, AMissingCollectionIsStartedOnlyByAnAddAndDataAfterCtrlZIsKept) {
  CliResult r = Run({"delete", "1"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + db_ + ": File not found\n");
  EXPECT_FALSE(std::filesystem::exists(db_)) << "a delete creates nothing";

  WriteBytes(db_, SigsDBOf({"a", "b"}) + "\x1akept");
  const std::string notice = "tessivo-cli: The sigs database " + db_ +
                             " holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps "
                             "it unchanged.\n";
  // Gives a, new, b before the mark, so the delete of 3 below removes b and leaves two sigs. The
  // notice goes to standard error while the status stays 0.
  r = Run({"add", "--after", "1", "new"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "2\n");
  EXPECT_EQ(r.Err, notice);
  r = Run({"delete", "3"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, notice);
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"a", "new"}) + "\x1akept");
  // Now one past the end: the notice still comes first, then the error with the count of 2, which
  // leaves out the bytes after the mark.
  r = Run({"delete", "3"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, notice + "tessivo-cli: " + db_ + ": no sig number 3, it holds 2 sigs\n");
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"a", "new"}) + "\x1akept");
}

}  // namespace
}  // namespace tessivo::test
