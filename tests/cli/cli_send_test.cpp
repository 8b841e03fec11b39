// random and choose: the framing is the core writers' own, byte for byte,
// printed or written into the active sig file.

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "cli_fixture.h"
#include "output/active_sig.h"

namespace tessivo::test {
namespace {

struct Framing {
  const char* name;
  const char* sigIdChar;
  const char* useEmInf;
  bool infoExists;
};

class CliFraming : public CliTest, public ::testing::WithParamInterface<Framing> {};

TEST_P(CliFraming, RandomAndChooseGiveTheCoreWritersBytes) {
  const Framing& f = GetParam();
  WriteIni(f.sigIdChar, f.useEmInf);
  if (f.infoExists) WriteBytes(info, "Jo Example\r\n" + std::string(200, 'w') + "\nmore\rlast");
  const std::string sig = "ab\r\ncd";
  WriteSigs({sig});
  const Settings settings = IniSettings();
  const std::string forRandom = ComposeActiveSig(sig, settings, ActiveSigWriter::WriteActiveSig).bytes;
  const std::string forChoose = ComposeActiveSig(sig, settings, ActiveSigWriter::ChooseClick).bytes;

  EXPECT_EQ(Run({"random", "--crlf"}).out, forRandom);
  EXPECT_EQ(Run({"random"}).out, Lf(forRandom));
  EXPECT_EQ(Run({"choose", "1", "--crlf"}).out, forChoose);
  EXPECT_EQ(Run({"choose", "1"}).out, Lf(forChoose));

  CliResult r = Run({"random", "--write"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadWholeFile(active), forRandom) << "the file keeps CR LF";
  ASSERT_EQ(Run({"choose", "1", "--write"}).status, 0);
  EXPECT_EQ(ReadWholeFile(active), forChoose);

  const bool warned = std::string(f.useEmInf) == "+" && !f.infoExists;
  EXPECT_EQ(r.err.find(info) != std::string::npos, warned) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Settings, CliFraming,
                         ::testing::Values(Framing{"id_no_info", "Y", "-", true}, Framing{"no_id", "N", "-", false},
                                           Framing{"small_y_with_info", "y", "+", true},
                                           Framing{"info_missing", "Y", "+", false}),
                         [](const auto& row) { return std::string(row.param.name); });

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
  EXPECT_EQ(Picks({"--max-width", "8"}), (std::set<std::string>{"one line", "beta", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}))
      << "width counts letters, not bytes";
  EXPECT_EQ(Picks({"--max-lines", "1", "--max-width", "80"}),
            (std::set<std::string>{"one line", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}));
  CliResult none = Run({"random", "--match", "zebra"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace tessivo::test
