// Looking at the collection, the numbers a user may type, and bad usage.

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

// The failure tests lean on these four sigs: 5 is the first number past the end, and the error
// text has to say "holds 4 sigs".
class CliRead : public CliTest {
 protected:
  void SetUp() override {
    WriteIni("Y", "-");
    WriteSigs({"alpha\r\nsecond line", "Beta", "gamma beta\r\n", ""});
  }
};

TEST_F(CliRead, ListCountAndShow) {
  CliResult r = Run({"list"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // A row holds the number, a tab and the first line only. A sig with nothing to show keeps its
  // row, so the numbers still fit what show, choose and delete take.
  EXPECT_EQ(r.Out, "1\talpha\n2\tBeta\n3\tgamma beta\n4\t\n");
  EXPECT_EQ(Run({"count"}).Out, "4\n");
  EXPECT_EQ(Run({"show", "1"}).Out, "alpha\nsecond line\n");
  EXPECT_EQ(Run({"show", "1", "--crlf"}).Out, "alpha\r\nsecond line\r\n");
  EXPECT_EQ(Run({"--crlf", "show", "3"}).Out, "gamma beta\r\n") << "no second line end after one that is there";
  EXPECT_EQ(Run({"show", "4"}).Out, "\n");
}

// What a script or a mail program reads is Linux text, whatever WindowsText
// says: UTF-8, every line break as LF, or as CR LF with --crlf.
TEST_F(CliRead, ShowAndListPrintLinuxTextWhateverWindowsText) {
  // One sig with all three kinds of line break, CR, CR LF and LF. The pair must count as one
  // break, or an empty line would appear after "zwei". The byte f6 is a Windows-1252 ö and must
  // come out as the UTF-8 bytes c3 b6.
  WriteSigs({"K\xf6ln\rzwei\r\ndrei\nvier"});
  for (const char* windowsText : {"", "WindowsText=+\r\n"}) {
    WriteIni("Y", "-", "", windowsText);
    EXPECT_EQ(Run({"show", "1"}).Out, "K\xc3\xb6ln\nzwei\ndrei\nvier\n") << windowsText;
    EXPECT_EQ(Run({"list"}).Out, "1\tK\xc3\xb6ln\n") << windowsText;
    EXPECT_EQ(Run({"show", "1", "--crlf"}).Out, "K\xc3\xb6ln\r\nzwei\r\ndrei\r\nvier\r\n") << windowsText;
  }
}

TEST_F(CliRead, FindFoldsOnlyAToZ) {
  EXPECT_EQ(Run({"find", "beta"}).Out, "2\tBeta\n3\tgamma beta\n");
  EXPECT_EQ(Run({"find", "beta", "--case-sensitive"}).Out, "3\tgamma beta\n");
  // These differ in case throughout, but "caf" folds, so only the last byte (a9 against 89) keeps
  // the second sig out.
  WriteSigs({"caf\xc3\xa9", "CAF\xc3\x89"});
  EXPECT_EQ(Run({"find", "caf\xc3\xa9"}).Out, "1\tcaf\xc3\xa9\n") << "an accented letter keeps its case";
  // The sig holds e9 where the search text holds c3 a9, so comparing raw bytes would find nothing.
  // "Cafe" must stay out as well: an accent is not dropped to make a match.
  WriteSigs({"Caf\xe9 cr\xe8me", "CAF\xc9", "Cafe"});
  EXPECT_EQ(Run({"find", "caf\xc3\xa9"}).Out, "1\tCaf\xc3\xa9 cr\xc3\xa8me\n") << "a Windows-1252 sig as shown";
  // A lone c9 at the end is not valid UTF-8, so it is taken as Windows-1252 É. It finds sig 2 and
  // not sig 1, whose é is the small letter.
  EXPECT_EQ(Run({"find", "CAF\xc9"}).Out, "2\tCAF\xc3\x89\n") << "typed Windows-1252 is read as shown too";
  for (const char* text : {"nothing like it", ""}) {
    CliResult r = Run({"find", text});
    EXPECT_EQ(r.Status, 1) << text;
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(db_), std::string::npos) << r.Err;
  }
}

TEST_F(CliRead, BadNumbersAreBadUsageAndNumbersPastTheEndFail) {
  // Status 2 is for text that can't be a sig number in any collection, status 1 for a proper
  // number this collection doesn't reach.
  for (const char* command : {"show", "choose", "delete"}) {
    for (const char* number : {"0", "-1", "x", "1.5", ""}) {
      CliResult r = Run({command, number});
      EXPECT_EQ(r.Status, 2) << command << " " << number;
      EXPECT_NE(r.Err.find("number"), std::string::npos) << r.Err;
    }
    // The second number is too big for 32 bits and the third for 64. Both must count as past the
    // end, neither wrapping round to a sig that exists nor turning into bad usage.
    for (const char* number : {"5", "99999999999", "999999999999999999999999"}) {
      CliResult r = Run({command, number});
      EXPECT_EQ(r.Status, 1) << command << " " << number;
      EXPECT_NE(r.Err.find(db_), std::string::npos) << r.Err;
      EXPECT_NE(r.Err.find("holds 4 sigs"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Out, "");
    }
  }
  // delete ran with every number above, so the bytes are compared whole.
  EXPECT_EQ(ReadWholeFile(db_), SigsDBOf({"alpha\r\nsecond line", "Beta", "gamma beta\r\n", ""})) << "nothing deleted";
}

TEST_F(CliRead, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {{},
                                                     {"frobnicate"},
                                                     {"list", "--bogus"},
                                                     {"list", "extra"},
                                                     {"show"},
                                                     {"show", "1", "2"},
                                                     {"random", "--max-lines"},
                                                     {"random", "--max-width", "0"},
                                                     {"find"},
                                                     {"import"},
                                                     {"export"}};
  for (const auto& args : bad) {
    CliResult r = Run(args);
    // The first row has no arguments at all, so args[0] may not be read for it.
    EXPECT_EQ(r.Status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(r.Err.find("--help"), std::string::npos) << r.Err;
  }
}

TEST_F(CliRead, HelpForEveryCommandAndVersion) {
  for (const char* command : {"list", "count", "show", "random", "choose", "find", "add", "delete", "import", "export",
                              "conflicts", "merge"}) {
    // find, import and export without their argument are usage errors, yet --help beside them
    // succeeds.
    CliResult r = Run({command, "--help"});
    EXPECT_EQ(r.Status, 0) << command;
    EXPECT_TRUE(r.Out.starts_with(std::string("Usage: tessivo-cli ") + command)) << r.Out;
  }
  CliResult help = Run({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("import FILE"), std::string::npos);
  CliResult version = Run({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_TRUE(version.Out.starts_with("tessivo-cli 1.")) << version.Out;
}

TEST_F(CliRead, MissingFilesAreNamedWithTheReason) {
  CliResult r = RunCli({"--ini", ini_, "--db", dir_.file("gone.sdb"), "list"}, dir_.path());
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + dir_.file("gone.sdb") + ": File not found\n");

  r = RunCli({"--ini", dir_.file("no.ini"), "count"}, dir_.path());
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find(dir_.file("no.ini")), std::string::npos) << r.Err;

  // The four sigs are still on disk. Only the setting stops naming them, which is why --db reaches
  // them below.
  WriteBytes(ini_, "[Files]\r\nSigsDBFile=NONE\r\n");
  r = Run({"count"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("--db"), std::string::npos) << "tells how to name a SigsDB file: " << r.Err;
  EXPECT_EQ(Run({"--db", db_, "count"}).Out, "4\n");
}

}  // namespace
}  // namespace tessivo::test
