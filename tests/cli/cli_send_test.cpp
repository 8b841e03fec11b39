// random and choose: the framing is the core writers' own, byte for byte,
// printed or written into the active sig file.

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <vector>

#include "cli_fixture.h"
#include "output/active_sig.h"

namespace tessivo::test {
namespace {

struct Framing {
  const char* name;
  const char* sigIdChar;
  const char* useEmInf;
  bool infoExists;
  bool windowsText;
};

class CliFraming : public CliTest, public ::testing::WithParamInterface<Framing> {};

// What random and choose print is the active sig file they would write,
// less a closing blank line that nothing follows.
TEST_P(CliFraming, RandomAndChooseGiveTheCoreWritersBytes) {
  const Framing& f = GetParam();
  WriteIni(f.sigIdChar, f.useEmInf, "", f.windowsText ? "WindowsText=+\r\n" : "");
  if (f.infoExists) WriteBytes(info, "Jo Example\r\n" + std::string(200, 'w') + "\nmore\rl\xe4st");
  const std::string sig = "ab\r\nc\xf6";
  WriteSigs({sig});
  const Settings settings = IniSettings();
  const ComposedSig forRandom = ComposeActiveSig(sig, settings, ActiveSigWriter::WriteActiveSig);
  const ComposedSig forChoose = ComposeActiveSig(sig, settings, ActiveSigWriter::ChooseClick);
  const auto printed = [&](const ComposedSig& composed) {
    const std::size_t blank = composed.endsWithBlankLine ? (f.windowsText ? 2 : 1) : 0;
    return composed.bytes.substr(0, composed.bytes.size() - blank);
  };

  EXPECT_EQ(Run({"random", "--crlf"}).out, printed(forRandom));
  EXPECT_EQ(Run({"random"}).out, Lf(printed(forRandom)));
  EXPECT_EQ(Run({"choose", "1", "--crlf"}).out, printed(forChoose));
  EXPECT_EQ(Run({"choose", "1"}).out, Lf(printed(forChoose)));

  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadWholeFile(active), forRandom.bytes) << "the file is the window's, blank line and all";
  ASSERT_EQ(Run({"choose", "1", "--write"}).status, 0);
  EXPECT_EQ(ReadWholeFile(active), forChoose.bytes);

  const bool warned = std::string(f.useEmInf) == "+" && !f.infoExists;
  EXPECT_EQ(r.err.find(info) != std::string::npos, warned) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Settings, CliFraming,
                         ::testing::Values(Framing{"id_no_info", "Y", "-", true, false},
                                           Framing{"no_id", "N", "-", false, false},
                                           Framing{"small_y_with_info", "y", "+", true, false},
                                           Framing{"info_missing", "Y", "+", false, false},
                                           Framing{"windows_id_no_info", "Y", "-", true, true},
                                           Framing{"windows_with_info", "Y", "+", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The bytes a mail program reads from "tessivo-cli random|" and from the
// file of --write, for a sig stored in Windows-1252.
TEST_F(CliTest, RandomPrintsLinuxTextAndWindowsTextOnRequest) {
  WriteSigs(
      {"Gr\xfc\xdf"
       "e\r\naus K\xf6ln"});
  WriteBytes(info, "Jo\nM\xfcller\n");
  struct Row {
    const char* useEmInf;
    const char* moreOptions;
    std::vector<std::string> args;
    std::string out;
    std::string file;
  };
  const std::string utf8 =
      "Gr\xc3\xbc\xc3\x9f"
      "e\naus K\xc3\xb6ln\n";
  const std::string stored =
      "Gr\xfc\xdf"
      "e\r\naus K\xf6ln\r\n";
  const Row rows[] = {
      {"-", "", {"random"}, "-- \n" + utf8, "-- \n" + utf8 + "\n"},
      {"+", "", {"random"}, "-- \n" + utf8 + "\nJo\nM\xc3\xbcller\n", "-- \n" + utf8 + "\nJo\nM\xc3\xbcller\n"},
      {"-", "", {"choose", "1"}, "-- \n" + utf8, "-- \n" + utf8},
      {"-", "WindowsText=+\r\n", {"random", "--crlf"}, "-- \r\n" + stored, "-- \r\n" + stored + "\r\n"},
      {"+",
       "WindowsText=+\r\n",
       {"choose", "1", "--crlf"},
       "-- \r\n" + stored + "\r\nJo\r\nM\xfcller\r\n",
       "-- \r\n" + stored + "\r\nJo\r\nM\xfcller\r\n"},
  };
  for (const Row& row : rows) {
    WriteIni("Y", row.useEmInf, "", row.moreOptions);
    CliResult r = Run(row.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out) << row.args[0] << " " << row.moreOptions;
    std::vector<std::string> write = row.args;
    write.push_back("--write");
    ASSERT_EQ(Run(write).status, 0);
    EXPECT_EQ(ReadWholeFile(active), row.file) << row.args[0] << " " << row.moreOptions;
  }
}

TEST_F(CliTest, DashesOptionsOverrideSigIdChar) {
  WriteSigs({"sig"});
  for (const char* sigIdChar : {"Y", "N"}) {
    WriteIni(sigIdChar, "-");
    EXPECT_EQ(Run({"random", "--no-dashes"}).out, "sig\n") << sigIdChar;
    EXPECT_EQ(Run({"random", "--dashes"}).out, "-- \nsig\n") << sigIdChar;
    EXPECT_EQ(Run({"choose", "1", "--no-dashes"}).out, "sig\n") << sigIdChar;
    EXPECT_EQ(Run({"choose", "--dashes", "1"}).out, "-- \nsig\n") << sigIdChar;
    ASSERT_EQ(Run({"random", "--no-dashes", "--write"}).status, 0);
    EXPECT_EQ(ReadWholeFile(active), "sig\n\n");
  }
  EXPECT_EQ(IniSettings().SigIDChar.str(), "N") << "the setting itself is not touched";
  CliResult both = Run({"random", "--dashes", "--no-dashes"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--no-dashes"), std::string::npos) << both.err;
}

TEST_F(CliTest, WriteRefusesTheSameFileAndNamesWhatIsMissing) {
  WriteSigs({"a sig"});
  WriteBytes(active, "old");
  std::filesystem::create_symlink(active, dir.file("info-link"));
  WriteIni("Y", "+", dir.file("info-link"));
  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("same file"), std::string::npos) << r.err;
  EXPECT_EQ(ReadWholeFile(active), "old");
  EXPECT_EQ(Run({"choose", "1", "--write"}).status, 1);
  EXPECT_EQ(ReadWholeFile(active), "old");
  EXPECT_EQ(Run({"random"}).status, 0) << "printing writes no file, so nothing loops";

  WriteBytes(ini, "[Files]\r\nSigsDBFile=" + db + "\r\nActiveFile=\r\n");
  r = Run({"random", "--write"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ActiveFile"), std::string::npos) << r.err;
}

TEST_F(CliTest, FifoWithoutReaderFailsAtOnce) {
  WriteSigs({"a sig"});
  WriteIni("Y", "-");
  ASSERT_EQ(::mkfifo(active.c_str(), 0600), 0);
  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tessivo-cli: " + active + ": no program is reading from it\n");
}

TEST_F(CliTest, EmptyCollectionHasNothingToPick) {
  WriteSigs({});
  WriteIni("Y", "-");
  CliResult r = Run({"random"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(db), std::string::npos);
}

class CliRandomFilters : public CliTest {
 protected:
  void SetUp() override {
    WriteIni("N", "-");
    WriteSigs({"one line", "Beta\r\ntwo lines", "beta\r\nthree\r\nlines", std::string(90, 'w'),
               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"});
  }
  // The first lines of the sigs that many picks gave.
  std::set<std::string> Picks(const std::vector<std::string>& filter) const {
    std::set<std::string> seen;
    std::vector<std::string> args{"random"};
    args.insert(args.end(), filter.begin(), filter.end());
    for (int i = 0; i < 60; ++i) {
      CliResult r = Run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      seen.insert(r.out.substr(0, r.out.find('\n')));
    }
    return seen;
  }
};

TEST_F(CliRandomFilters, PickOnlyAmongSigsThatMatchAndFit) {
  EXPECT_EQ(Picks({"--match", "BETA"}), (std::set<std::string>{"Beta", "beta"}));
  EXPECT_EQ(Picks({"--match", "beta", "--case-sensitive"}), (std::set<std::string>{"beta"}));
  EXPECT_EQ(Picks({"--max-lines", "2", "--match", "e"}), (std::set<std::string>{"one line", "Beta"}));
  EXPECT_EQ(Picks({"--max-width", "8"}),
            (std::set<std::string>{"one line", "beta", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}))
      << "width counts letters, not bytes";
  EXPECT_EQ(Picks({"--max-lines", "1", "--max-width", "80"}),
            (std::set<std::string>{"one line", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}));
  CliResult none = Run({"random", "--match", "zebra"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

TEST_F(CliRandomFilters, MatchFindsWhatTheUserSeesInAWindows1252Sig) {
  WriteSigs({"Caf\xe9 cr\xe8me", "Cafe"});
  EXPECT_EQ(Picks({"--match", "Caf\xc3\xa9"}), (std::set<std::string>{"Caf\xc3\xa9 cr\xc3\xa8me"}));
}

// The limits hold for everything printed after the "-- " line: the sig, the
// blank line and the e-mail info lines (three lines, 30 wide here), counted
// in decoded characters.
TEST_F(CliRandomFilters, SizeLimitsCountTheEmailInfoBlock) {
  WriteIni("N", "+");
  WriteBytes(info, "Jo\n" + std::string(30, 'i') + "\n");
  const std::string wideStored(40, '\xe9');
  std::string wideShown;
  for (int i = 0; i < 40; ++i) wideShown += "\xc3\xa9";
  WriteSigs({"one", "two\r\nlines", "three\r\nlines\r\nhere", wideStored});
  EXPECT_EQ(Picks({"--max-lines", "4"}), (std::set<std::string>{"one", wideShown}));
  EXPECT_EQ(Picks({"--max-lines", "5"}), (std::set<std::string>{"one", "two", wideShown}));
  EXPECT_EQ(Picks({"--max-width", "39"}), (std::set<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Picks({"--max-width", "40", "--max-lines", "4"}), (std::set<std::string>{"one", wideShown}));
  EXPECT_EQ(Run({"random", "--max-width", "29"}).status, 1) << "no sig fits beside a 30-wide e-mail info line";
  WriteIni("N", "-");
  EXPECT_EQ(Picks({"--max-lines", "1"}), (std::set<std::string>{"one", wideShown})) << "no blank line is printed";
}

}  // namespace
}  // namespace tessivo::test
