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

// Checks the bytes that random and choose print and the bytes that --write leaves in the active
// sig file. One test takes its expected bytes from the core's own composing function under a table
// of settings, while the others compare with literal text. Each test first writes the INI file,
// the sigs and the e-mail info it needs, then runs the program and looks at status, output,
// messages and the file. The filter tests start from a shared fixture, pick many times and compare
// the set of first lines they saw.
struct Framing {
  const char* Name;
  const char* SigIdChar;
  const char* UseEmInf;
  bool InfoExists;
  bool WindowsText;
};

class CliFraming : public CliTest, public ::testing::WithParamInterface<Framing> {};

// Expects text with bare LF line ends: a CR LF in the input would come out as CR CR LF.
std::string CrLf(const std::string& lf) {
  std::string text;
  for (char c : lf) {
    if (c == '\n') text.push_back('\r');
    text.push_back(c);
  }
  return text;
}

// random and choose print the core's Linux text whatever WindowsText says,
// and --write leaves the active sig file as the window writes it.
TEST_P(CliFraming, RandomAndChooseGiveTheCoreWritersBytes) {
  const Framing& f = GetParam();
  WriteIni(f.SigIdChar, f.UseEmInf, "", f.WindowsText ? "WindowsText=+\r\n" : "");
  // The info mixes CR LF, LF and a lone CR, and has a line of 200 letters, a byte that is not
  // valid UTF-8 and an empty line at the end, so any difference in how the two sides treat these
  // shows.
  if (f.InfoExists) WriteBytes(info_, "Jo Example\r\n" + std::string(200, 'w') + "\nmore\rl\xe4st\r\n\r\n");
  const std::string sig = "ab\r\nc\xf6\r\n\r\n";
  WriteSigs({sig});
  // Read back from the INI file just written, so that the expected bytes and the program's own
  // rest on the same settings.
  const Settings settings = IniSettings();
  // Expected bytes come from the core, so this test proves agreement with it and not the bytes
  // themselves; the literal texts of the next test pin those down.
  const auto composed = [&](ActiveSigWriter writer, TextForm form) {
    return ComposeActiveSig(sig, settings, writer, form).Bytes;
  };
  const std::string printed = composed(ActiveSigWriter::WriteActiveSig, TextForm::LinuxText);
  // Both writers must agree in the Linux form, which lets one string serve for random and choose
  // below.
  EXPECT_EQ(composed(ActiveSigWriter::ChooseClick, TextForm::LinuxText), printed);

  EXPECT_EQ(Run({"random"}).Out, printed);
  EXPECT_EQ(Run({"random", "--crlf"}).Out, CrLf(printed));
  EXPECT_EQ(Run({"choose", "1"}).Out, printed);
  EXPECT_EQ(Run({"choose", "1", "--crlf"}).Out, CrLf(printed));

  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  // Here WindowsText does count: the form of the file follows the settings, while the printed text
  // above stayed the same.
  EXPECT_EQ(ReadWholeFile(active_), composed(ActiveSigWriter::WriteActiveSig, ActiveFileForm(settings)));
  ASSERT_EQ(Run({"choose", "1", "--write"}).Status, 0);
  EXPECT_EQ(ReadWholeFile(active_), composed(ActiveSigWriter::ChooseClick, ActiveFileForm(settings)));

  // Only the row info_missing warns. In no_id the file is missing as well, but the e-mail info is
  // turned off, so nobody needs to hear of it.
  const bool warned = std::string(f.UseEmInf) == "+" && !f.InfoExists;
  EXPECT_EQ(r.Err.find(info_) != std::string::npos, warned) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(Settings, CliFraming,
                         ::testing::Values(Framing{"id_no_info", "Y", "-", true, false},
                                           Framing{"no_id", "N", "-", false, false},
                                           Framing{"small_y_with_info", "y", "+", true, false},
                                           Framing{"info_missing", "Y", "+", false, false},
                                           Framing{"windows_id_no_info", "Y", "-", true, true},
                                           Framing{"windows_with_info", "Y", "+", true, true}),
                         [](const auto& row) { return std::string(row.param.Name); });

// The bytes a mail program reads from "tessivo-cli random|" and from the
// file of --write, for a sig stored in Windows-1252 and an e-mail info file
// that ends in empty lines.
TEST_F(CliTest, RandomPrintsLinuxTextAndWritesWindowsTextOnRequest) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "\xdfe" would be read as one number too large for a char.
  WriteSigs(
      {"Gr\xfc\xdf"
       "e\r\naus K\xf6ln"});
  WriteBytes(info_, "Jo\nM\xfcller\n\n\n");
  struct Row {
    const char* UseEmInf;
    const char* MoreOptions;
    std::vector<std::string> Args;
    std::string Out;
    std::string File;
  };
  const std::string utf8 =
      "Gr\xc3\xbc\xc3\x9f"
      "e\naus K\xc3\xb6ln\n";
  // The Windows form keeps the sig's stored bytes, 0xfc for one letter, where the Linux form turns
  // them into the two UTF-8 bytes 0xc3 0xbc.
  const std::string stored =
      "Gr\xfc\xdf"
      "e\r\naus K\xf6ln\r\n";
  const std::string windowsInfo = "Jo\r\nM\xfcller\r\n\r\n\r\n";
  // In the Linux form an empty line comes before the e-mail info and the empty lines at its end
  // are dropped. The Windows form keeps those, and closes with an empty line even when no info
  // follows the sig.
  const Row rows[] = {
      {"-", "", {"random"}, "-- \n" + utf8, "-- \n" + utf8},
      {"+", "", {"random"}, "-- \n" + utf8 + "\nJo\nM\xc3\xbcller\n", "-- \n" + utf8 + "\nJo\nM\xc3\xbcller\n"},
      {"-", "", {"choose", "1"}, "-- \n" + utf8, "-- \n" + utf8},
      {"-", "WindowsText=+\r\n", {"random"}, "-- \n" + utf8, "-- \r\n" + stored + "\r\n"},
      {"+",
       "WindowsText=+\r\n",
       {"choose", "1", "--crlf"},
       CrLf("-- \n" + utf8 + "\nJo\nM\xc3\xbcller\n"),
       "-- \r\n" + stored + "\r\n" + windowsInfo},
  };
  for (const Row& row : rows) {
    WriteIni("Y", row.UseEmInf, "", row.MoreOptions);
    CliResult r = Run(row.Args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, row.Out) << row.Args[0] << " " << row.MoreOptions;
    // The same arguments with --write added must give the file's bytes, so a row's Out and File
    // differ only by where the text goes and by WindowsText.
    std::vector<std::string> write = row.Args;
    write.push_back("--write");
    ASSERT_EQ(Run(write).Status, 0);
    EXPECT_EQ(ReadWholeFile(active_), row.File) << row.Args[0] << " " << row.MoreOptions;
  }
}

TEST_F(CliTest, DashesOptionsOverrideSigIdChar) {
  WriteSigs({"sig"});
  for (const char* sigIdChar : {"Y", "N"}) {
    WriteIni(sigIdChar, "-");
    EXPECT_EQ(Run({"random", "--no-dashes"}).Out, "sig\n") << sigIdChar;
    EXPECT_EQ(Run({"random", "--dashes"}).Out, "-- \nsig\n") << sigIdChar;
    EXPECT_EQ(Run({"choose", "1", "--no-dashes"}).Out, "sig\n") << sigIdChar;
    // The option may stand before the number: it takes no value, so "1" is still the sig to
    // choose.
    EXPECT_EQ(Run({"choose", "--dashes", "1"}).Out, "-- \nsig\n") << sigIdChar;
    ASSERT_EQ(Run({"random", "--no-dashes", "--write"}).Status, 0);
    EXPECT_EQ(ReadWholeFile(active_), "sig\n");
  }
  // The last pass of the loop wrote "N", and runs with --dashes came after it.
  EXPECT_EQ(IniSettings().SigIDChar.str(), "N") << "the setting itself is not touched";
  CliResult both = Run({"random", "--dashes", "--no-dashes"});
  // Status 2 tells of options that contradict each other, unlike the 1 of a run that could not do
  // its work.
  EXPECT_EQ(both.Status, 2);
  EXPECT_NE(both.Err.find("--no-dashes"), std::string::npos) << both.Err;
}

// --html prints what an active sig file named *.html gets: the lines of the
// framed sig escaped, without our "-- " line, the same for both commands.
TEST_F(CliTest, HtmlPrintsWhatAnHtmlActiveFileHolds) {
  // Both the info line and the sig's first line end in blanks, which must be gone from the
  // expected text.
  WriteBytes(info_, "Jane Doe <jane@example.org> \n");
  WriteSigs({"a & b  \r\nc"});
  // Each line but the last ends in a line break tag, and the empty line between sig and info
  // becomes a tag alone. "Y" in the INI file adds no "-- " line here.
  const std::string html = "a &amp; b<br>\nc<br>\n<br>\nJane Doe &lt;jane@example.org&gt;\n";
  WriteIni("Y", "+");
  EXPECT_EQ(Run({"random", "--html"}).Out, html);
  EXPECT_EQ(Run({"choose", "1", "--html", "--no-dashes"}).Out, html);
  EXPECT_EQ(Run({"random"}).Out, "-- \na & b\nc\n\nJane Doe <jane@example.org>\n") << "no line ends in a blank";
  // --no-dashes was accepted above because it asks for what the HTML form does anyway; --dashes
  // asks for the opposite and is refused.
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"random", "--html", "--write"}, {"choose", "1", "--html", "--dashes"}}) {
    CliResult r = Run(refused);
    EXPECT_EQ(r.Status, 2) << refused.back();
    EXPECT_EQ(r.Out, "");
  }
  const std::string htmlFile = dir_.file("sig.html");
  std::string iniText = ReadWholeFile(ini_);
  // Only the name of the active file changes. Its .html ending is enough to make --write produce
  // HTML without the --html option.
  WriteBytes(ini_, iniText.replace(iniText.find(active_), active_.size(), htmlFile));
  for (const char* command : {"random", "choose"}) {
    std::vector<std::string> args{command, "--write"};
    // choose needs its number before --write, which gives "choose 1 --write".
    if (command == std::string("choose")) args.insert(args.begin() + 1, "1");
    ASSERT_EQ(Run(args).Status, 0) << command;
    EXPECT_EQ(ReadWholeFile(htmlFile), html) << command;
  }
}

TEST_F(CliTest, WriteRefusesTheSameFileAndNamesWhatIsMissing) {
  WriteSigs({"a sig"});
  WriteBytes(active_, "old");
  // The e-mail info is a link to the active file, so the two paths differ as text and only a look
  // at the files themselves finds them to be one.
  std::filesystem::create_symlink(active_, dir_.file("info-link"));
  WriteIni("Y", "+", dir_.file("info-link"));
  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("same file"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadWholeFile(active_), "old");
  EXPECT_EQ(Run({"choose", "1", "--write"}).Status, 1);
  EXPECT_EQ(ReadWholeFile(active_), "old");
  EXPECT_EQ(Run({"random"}).Status, 0) << "printing writes no file, so nothing loops";

  // With an empty value there is no path to name, so the message must name the key.
  WriteBytes(ini_, "[Files]\r\nSigsDBFile=" + db_ + "\r\nActiveFile=\r\n");
  r = Run({"random", "--write"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("ActiveFile"), std::string::npos) << r.Err;
}

TEST_F(CliTest, FifoWithoutReaderFailsAtOnce) {
  WriteSigs({"a sig"});
  WriteIni("Y", "-");
  // An ordinary open of a FIFO for writing blocks until a reader comes, so a plain write would
  // hang here instead of failing.
  ASSERT_EQ(::mkfifo(active_.c_str(), 0600), 0);
  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "tessivo-cli: " + active_ + ": no program is reading from it\n");
}

TEST_F(CliTest, EmptyCollectionHasNothingToPick) {
  WriteSigs({});
  WriteIni("Y", "-");
  CliResult r = Run({"random"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find(db_), std::string::npos);
}

class CliRandomFilters : public CliTest {
 protected:
  void SetUp() override {
    WriteIni("N", "-");
    // Each sig has a first line of its own, by which Picks tells them apart. The last one is five
    // letters in ten bytes, which separates a count of letters from a count of bytes.
    WriteSigs({"one line", "Beta\r\ntwo lines", "beta\r\nthree\r\nlines", std::string(90, 'w'),
               "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"});
  }
  // The first lines of the sigs that many picks gave.
  std::set<std::string> Picks(const std::vector<std::string>& filter) const {
    std::set<std::string> seen;
    std::vector<std::string> args{"random"};
    args.insert(args.end(), filter.begin(), filter.end());
    // No filter below leaves more than three sigs. If those are equally likely, a given one is
    // missed by all 60 picks with a chance of (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
      CliResult r = Run(args);
      EXPECT_EQ(r.Status, 0) << r.Err;
      seen.insert(r.Out.substr(0, r.Out.find('\n')));
    }
    return seen;
  }
};

TEST_F(CliRandomFilters, PickOnlyAmongSigsThatMatchAndFit) {
  EXPECT_EQ(Picks({"--match", "BETA"}), (std::set<std::string>{"Beta", "beta"}));
  EXPECT_EQ(Picks({"--match", "beta", "--case-sensitive"}), (std::set<std::string>{"beta"}));
  // Both filters must hold: "beta" has an "e" but three lines, the row of "w" has one line but no
  // "e", and the accented letters do not count as "e".
  EXPECT_EQ(Picks({"--max-lines", "2", "--match", "e"}), (std::set<std::string>{"one line", "Beta"}));
  // "one line" is exactly 8 wide and passes, so the limit is inclusive. "Beta" falls out through
  // its second line, which is 9 wide.
  EXPECT_EQ(Picks({"--max-width", "8"}),
            (std::set<std::string>{"one line", "beta", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}))
      << "width counts letters, not bytes";
  EXPECT_EQ(Picks({"--max-lines", "1", "--max-width", "80"}),
            (std::set<std::string>{"one line", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}));
}

TEST_F(CliRandomFilters, MatchFindsWhatTheUserSeesInAWindows1252Sig) {
  WriteSigs({"Caf\xe9 cr\xe8me", "Cafe"});
  // The pattern comes as UTF-8 and the sig is stored with the single byte 0xe9, so a comparison of
  // raw bytes would find nothing. "Cafe" shows that the accent counts.
  EXPECT_EQ(Picks({"--match", "Caf\xc3\xa9"}), (std::set<std::string>{"Caf\xc3\xa9 cr\xc3\xa8me"}));
}

// The limits hold for the sig's lines as printed, the part that changes
// from mail to mail: a three-line e-mail info block leaves room for
// netiquette's four lines of 80 columns.
TEST_F(CliRandomFilters, SizeLimitsCountTheSigAlone) {
  WriteIni("N", "+");
  WriteBytes(info_, "Jo\n" + std::string(30, 'i') + "\nStreet 1\n");
  // Stored as 40 bytes and printed as 80, but 40 columns wide in either form.
  const std::string wideStored(40, '\xe9');
  std::string wideShown;
  for (int i = 0; i < 40; ++i) wideShown += "\xc3\xa9";
  WriteSigs({"one\r\n\r\n", "four\r\nl\r\nl\r\nl", "five\r\nl\r\nl\r\nl\r\nl", wideStored});
  EXPECT_EQ(Picks({"--max-lines", "1"}), (std::set<std::string>{"one", wideShown}))
      << "the empty line at the end of a sig is not printed, so it does not count";
  EXPECT_EQ(Picks({"--max-lines", "4", "--max-width", "80"}), (std::set<std::string>{"one", "four", wideShown}));
  // One column less than the 40 accented letters need, so that sig alone drops out, while "five"
  // returns because lines are not limited.
  EXPECT_EQ(Picks({"--max-width", "39"}), (std::set<std::string>{"one", "four", "five"}));

  CliResult r = Run({"random", "--no-dashes", "--max-lines", "4", "--max-width", "4"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // Either "one" or "four" may be picked, so the comparison starts at the first empty line, where
  // the e-mail info begins. Its line of 30 is printed in full despite the limit of 4.
  EXPECT_EQ(r.Out.substr(r.Out.find("\n\n")), "\n\nJo\n" + std::string(30, 'i') + "\nStreet 1\n");
  EXPECT_NE(r.Err.find("30 characters wide"), std::string::npos) << "no sig can narrow the e-mail info: " << r.Err;
}

// No sig matches or fits: the mail still gets the e-mail info block, never
// a "-- " line alone; with no e-mail info to hand on, nothing at all.
TEST_F(CliRandomFilters, NothingFitsHandsOnTheEmailInfoAlone) {
  WriteBytes(info_, "Jo\nmail\n\n");
  WriteBytes(active_, "old");
  WriteIni("Y", "+");
  CliResult r = Run({"random", "--match", "zebra"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // Without a sig there is no empty line between the "-- " line and the info, and the empty line
  // at the info's end is dropped.
  EXPECT_EQ(r.Out, "-- \nJo\nmail\n");
  EXPECT_NE(r.Err.find("no sig matches and fits"), std::string::npos) << r.Err;
  EXPECT_EQ(Run({"random", "--match", "zebra", "--no-dashes"}).Out, "Jo\nmail\n");
  ASSERT_EQ(Run({"random", "--match", "zebra", "--write"}).Status, 0);
  EXPECT_EQ(ReadWholeFile(active_), "-- \nJo\nmail\n");

  // The write above replaced the file, so "old" is put back; finding it again at the end proves
  // that none of the four runs below wrote to it.
  WriteBytes(active_, "old");
  for (const char* useEmInf : {"-", "+"}) {
    WriteIni("Y", useEmInf, useEmInf == std::string("+") ? dir_.file("missing.txt") : "");
    for (const bool write : {false, true}) {
      // The narrowest sigs of the fixture are 5 columns wide, so a limit of 1 rules out the whole
      // collection.
      std::vector<std::string> args{"random", "--max-width", "1"};
      if (write) args.push_back("--write");
      r = Run(args);
      EXPECT_EQ(r.Status, 1) << useEmInf << write;
      EXPECT_EQ(r.Out, "");
      EXPECT_NE(r.Err.find("no sig matches and fits"), std::string::npos) << r.Err;
      // The missing info file is named only when the settings ask for e-mail info; with "-" it
      // plays no part in the failure.
      EXPECT_EQ(r.Err.find("missing.txt") != std::string::npos, useEmInf == std::string("+")) << r.Err;
    }
  }
  EXPECT_EQ(ReadWholeFile(active_), "old");
}

}  // namespace
}  // namespace tessivo::test
