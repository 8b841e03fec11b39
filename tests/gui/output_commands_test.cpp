// Sending a sig on from the main window: the clipboard as the user gets it,
// "Choose current sig" and the random choice, their boxes and their faults.
// The bytes of each layout are the core's and are tested there.

#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QMimeData>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "app/qt_ui_platform.h"
#include "gui_fixture.h"
#include "output/random_pick.h"
#include "output/sig_html.h"

namespace tessivo {
namespace {

using namespace std::string_literals;
using test::Exists;
using test::ReadBytes;
using test::WriteBytes;
using Handler = void (TTessivoMain::*)();

// The boxes are compared byte for byte, so the carriage returns that part the lines belong to the
// expected text.
const std::string kSameFileBox =
    "Tessivo\rThe e-mail info file and active file are the same\r"
    "This could cause an eternal loop while copying info,\rand so is not allowed.  ERROR CODE 100.";
const std::string kNoEmailInfoBox = "Tessivo - no e-mail info added to the end.  Dobbrel";

// A seed whose generator draws index first over count records.
PickGenerator::result_type SeedDrawing(std::int32_t index, std::int32_t count) {
  // Seeds are tried upwards from 0 with no upper bound, so index must be one that DrawSigIndex can
  // return for count, 0 to count - 1; any other value would keep the test running without end.
  for (PickGenerator::result_type seed = 0;; ++seed) {
    // Each seed needs a fresh generator, because only the first draw counts: a pick that starts
    // from PickGenerator(seed) then draws the same index.
    PickGenerator generator(seed);
    if (DrawSigIndex(count, generator) == index) return seed;
  }
}

// Adds the two destination settings to the common fixture. SetUp only names the files and creates
// neither, so a test that needs one on disk writes it itself, and a test that does not can check
// that none appeared.
class Output : public test::GuiFixture {
 protected:
  void SetUp() override {
    // The base goes first, so that nothing it does to the settings can undo the two paths set
    // here.
    GuiFixture::SetUp();
    state_.Settings.ActiveFile = active_;
    state_.Settings.EmailInfFile = info_;
  }

  // UseActive "+" sends to the active sig file and "-" to the clipboard; UseEmInf "+" appends the
  // e-mail info. SigIDChar "Y", the default here, puts the "-- " line before the sig, and "N"
  // leaves it out.
  void Flags(const char* useActive, const char* useEmInf, const char* sigIdChar = "Y") {
    state_.Settings.UseActive = Flag(useActive);
    state_.Settings.UseEmInf = Flag(useEmInf);
    state_.Settings.SigIDChar = Flag(sigIdChar);
  }

  // Fixed seeds, one after the other, so that a run of picks repeats.
  void SeedPicksFrom(PickGenerator::result_type first) {
    // The lambda is mutable because it keeps its own count: after SeedPicksFrom(1) the calls get
    // seeds 1, 2, 3 and so on. Calling SeedPicksFrom again replaces the lambda and so restarts the
    // row.
    state_.NewPickGenerator = [seed = first]() mutable { return PickGenerator(seed++); };
  }

  // dir_ belongs to the base class and is therefore constructed before these initialisers use it.
  const std::string active_ = dir_.file("active.sig");
  const std::string info_ = dir_.file("info.txt");
};

struct ClipCase {
  const char* Name;
  // The raw bytes of the file, with a NUL after each sig. The literals need their s suffix, or the
  // string would end at the first NUL.
  std::string Database;
  const char* SigIdChar;
  const char* UseEmInf;
  std::optional<std::string> InfoFile;
  // The type is qualified because the member has the same name, which would otherwise change what
  // Handler means inside the struct.
  tessivo::Handler Handler;
  // Where a hex escape is followed by a letter that is itself a hex digit, as in "Straße", the
  // literal is split; unsplit, the "e" would be read as part of the escape.
  std::string Clipboard;  // UTF-8, as the desktop gets it
};

// The sig and each e-mail info line are decoded each by itself: a UTF-8 sig
// beside a Windows-1252 line and a UTF-8 line all arrive readable.
const ClipCase kClipCases[] = {
    {"utf8_sig_with_mixed_info_lines", "caf\xc3\xa9\0"s, "Y", "+",
     "M\xfcller\r\nStra\xc3\x9f"
     "e\r\n",
     &TTessivoMain::CopyToClipClick,
     "-- \ncaf\xc3\xa9\n\nM\xc3\xbcller\nStra\xc3\x9f"
     "e\n"},
    {"windows1252_sig_without_info", "\x80 5\r\nline\0"s, "N", "-", std::nullopt, &TTessivoMain::CopyToClipClick,
     "\xe2\x82\xac 5\nline\n"},
    {"empty_database_copies_the_memo", ""s, "Y", "-", std::nullopt, &TTessivoMain::CopyToClipClick, "-- \nNo sigs\n"},
    {"choose_sends_to_the_clipboard", "ab\0"s, "Y", "+", "Jo", &TTessivoMain::ChooseClick, "-- \nab\n\nJo\n"},
    {"random_sends_to_the_clipboard", "only\0"s, "N", "-", std::nullopt, &TTessivoMain::RandomBtnClick, "only\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClipCase; a failure then shows the case name instead of a dump of bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds only the parameter, since Output already brings the test base class.
class ClipboardText : public Output, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipboardText, IsTheFramedSigDecodedPieceByPiece) {
  const ClipCase& c = GetParam();
  LoadDatabase(c.Database);
  Flags("-", c.UseEmInf, c.SigIdChar);
  // The cases without an info file all have UseEmInf "-", so its absence plays no part in them.
  if (c.InfoFile) WriteBytes(info_, *c.InfoFile);
  (main().*c.Handler)();
  // An empty line parts the sig from the info, and each line ends in LF: "ab" with info "Jo" and
  // SigIDChar "Y" gives "-- \nab\n\nJo\n".
  EXPECT_EQ(ui_.Clipboard, c.Clipboard);
  // This only ties the HTML to the text; the markup itself is spelled out in
  // TheDesktopClipboardGetsTheTextAndItsHtml.
  EXPECT_EQ(ui_.ClipboardHtml, HtmlLines(c.Clipboard));
  // Text and HTML go out together in a single write.
  EXPECT_EQ(ui_.ClipboardWrites, 1);
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_FALSE(Exists(active_)) << "UseActive \"-\" never touches the active sig file";
}

INSTANTIATE_TEST_SUITE_P(Output, ClipboardText, ::testing::ValuesIn(kClipCases),
                         [](const auto& test) { return std::string(test.param.Name); });

// An HTML composer pasting gets the same lines, none of them read as markup.
TEST_F(Output, TheDesktopClipboardGetsTheTextAndItsHtml) {
  LoadDatabase("caf\xe9 <a&b>\r\nline\0"s);
  QtUiPlatform desktop;
  // The second context shares state_, and so the loaded sigs, but has the Qt platform and forms of
  // its own. Its forms are empty until CreateForms fills them, which must come before the click.
  AppContext real{state_, desktop, {}};
  CreateForms(real);
  // Emptied first, so that what is read below can only come from this copy.
  QApplication::clipboard()->clear();
  real.Forms.TessivoMain->CopyToClipClick();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "-- \ncaf\xc3\xa9 <a&b>\nline\n");
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // Every line break but the last gets a <br>, and the signs &, < and > are escaped. The lone \xe9
  // is not valid UTF-8 and arrives as \xc3\xa9.
  EXPECT_EQ(data->html().toStdString(), "-- <br>\ncaf\xc3\xa9 &lt;a&amp;b&gt;<br>\nline\n");
}

// WindowsText "+": the file gets the stored bytes with CR LF; the clipboard
// stays Linux text.
TEST_F(Output, WindowsTextKeepsTheStoredBytesInTheFileOnly) {
  LoadDatabase("caf\xe9\r\nline\0"s);
  state_.Settings.WindowsText = Flag("+");
  Flags("-", "-");
  main().CopyToClipClick();
  EXPECT_EQ(ui_.Clipboard, "-- \ncaf\xc3\xa9\nline\n");
  Flags("+", "-");
  main().ChooseClick();
  // The "-- " line ends in CR LF as well, and \xe9 stays one byte, where the clipboard had two.
  EXPECT_EQ(ReadBytes(active_), "-- \r\ncaf\xe9\r\nline\r\n");
}

TEST_F(Output, WithoutASigsDBFileOnlyTheBoxShows) {
  LoadDatabase("ab\0"s);
  state_.Settings.SigsDBFile.clear();
  for (Handler handler : {&TTessivoMain::CopyToClipClick, &TTessivoMain::ChooseClick}) {
    ui_.Boxes.clear();
    (main().*handler)();
    // Asserted rather than expected, because the next lines index the box.
    ASSERT_EQ(ui_.Boxes.size(), 1u);
    EXPECT_EQ(ui_.Boxes[0].Text, "No SigsDB file defined to use");
    EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Information);
    EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::Ok);
  }
  EXPECT_EQ(ui_.ClipboardWrites, 0);
}

struct QuietCase {
  const char* Name;
  tessivo::Handler Handler;
  std::string Database;
  // Takes away one thing from a complete set-up. The lambdas in the table capture nothing and so
  // convert to this plain function pointer.
  void (*Unset)(Settings&);
};

// Choose without a SigsDBFile is silent here, where both flags are "+";
// WithoutASigsDBFileOnlyTheBoxShows leaves the flags alone and expects a box.
const QuietCase kQuietCases[] = {
    {"choose_empty_database", &TTessivoMain::ChooseClick, ""s, [](Settings&) {}},
    {"choose_no_sigsdb_file", &TTessivoMain::ChooseClick, "ab\0"s, [](Settings& s) { s.SigsDBFile.clear(); }},
    {"choose_no_active_file", &TTessivoMain::ChooseClick, "ab\0"s, [](Settings& s) { s.ActiveFile.clear(); }},
    {"random_empty_database", &TTessivoMain::RandomBtnClick, ""s, [](Settings&) {}},
    {"random_no_sigsdb_file", &TTessivoMain::RandomBtnClick, "ab\0"s, [](Settings& s) { s.SigsDBFile.clear(); }},
    {"random_clipboard_no_sigsdb_file", &TTessivoMain::RandomBtnClick, "ab\0"s,
     [](Settings& s) {
       s.SigsDBFile.clear();
       s.UseActive = Flag("-");
     }},
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.Name; }

class NothingToSend : public Output, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(NothingToSend, StopsWithoutAWord) {
  const QuietCase& c = GetParam();
  LoadDatabase(c.Database);
  Flags("+", "+");
  WriteBytes(info_, "Jo");
  // Must follow Flags, because the last case sets UseActive back to "-". The info file exists by
  // now, so a missing one cannot be what stops the handler.
  c.Unset(state_.Settings);
  const std::string memo = state_.View.MemoText;
  (main().*c.Handler)();
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_EQ(ui_.ClipboardWrites, 0);
  EXPECT_FALSE(Exists(active_));
  EXPECT_EQ(state_.View.MemoText, memo);
}

INSTANTIATE_TEST_SUITE_P(Output, NothingToSend, ::testing::ValuesIn(kQuietCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(Output, ChooseRefusesOneFileForBothEvenWithoutADatabase) {
  Flags("+", "+");
  // Two empty paths count as the same file too. With only ActiveFile empty, as in
  // choose_no_active_file, Choose says nothing instead.
  for (const std::string& path : {""s, dir_.file("same.txt")}) {
    ui_.Boxes.clear();
    state_.Settings.ActiveFile = state_.Settings.EmailInfFile = path;
    main().ChooseClick();
    ASSERT_EQ(ui_.Boxes.size(), 1u) << path;
    EXPECT_EQ(ui_.Boxes[0].Text, kSameFileBox);
    EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Warning);
    EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::Ok);
    EXPECT_FALSE(Exists(path));
  }
  EXPECT_EQ(ui_.ClipboardWrites, 0);
}

TEST_F(Output, ChooseReplacesTheActiveSigFile) {
  LoadDatabase("ab\r\ncd\0"s);
  Flags("+", "-");
  // The old content is 23 bytes and the new sig 10, so a write that did not cut the file would
  // leave a tail behind.
  WriteBytes(active_, "the sig chosen before\r\n");
  // Triggering the menu action also covers its connection to the handler.
  main().SigsChoose->trigger();
  EXPECT_EQ(ReadBytes(active_), "-- \nab\ncd\n");
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_EQ(ui_.ClipboardWrites, 0);
}

TEST_F(Output, ChooseTellsOfAMissingEmailInfoFileAfterWriting) {
  LoadDatabase("ab\r\ncd\0"s);
  Flags("+", "+");
  std::string writtenWhenTold;
  // Reads the file while the box is being shown, which proves the order: were the box to come
  // before the write, the new sig would not be in it yet.
  ui_.OnBox = [&](const test::FakeUiPlatform::Box&) { writtenWhenTold = ReadBytes(active_); };
  main().ChooseClick();
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, kNoEmailInfoBox);
  EXPECT_EQ(ui_.Boxes[0].Kind, BoxKind::Warning);
  EXPECT_EQ(ui_.Boxes[0].Buttons, BoxButtons::Ok);
  EXPECT_EQ(writtenWhenTold, "-- \nab\ncd\n") << "complete, without the e-mail info";
  EXPECT_TRUE(ui_.Errors.empty());
}

TEST_F(Output, RandomAlwaysPicksShowsAndSendsTheOnlySig) {
  LoadDatabase("only\0"s);
  Flags("+", "-");
  for (int pick = 0; pick < 5; ++pick) {
    // File and memo are both spoiled before each pick, so a repeated pick of the same sig cannot
    // pass on what the last round left.
    WriteBytes(active_, "");
    state_.View.MemoText = "something else";
    main().RandomBtnClick();
    // FirstSig owns the record and CurrentSig only points into the list, so this compares
    // identity, not text.
    EXPECT_EQ(state_.Sigs.CurrentSig, state_.Sigs.FirstSig.get());
    EXPECT_EQ(MemoShown(), "only");
    EXPECT_EQ(ReadBytes(active_), "-- \nonly\n");
  }
  EXPECT_TRUE(ui_.Boxes.empty());
  EXPECT_TRUE(ui_.Errors.empty());
}

TEST_F(Output, RandomWithFixedSeedsPicksEachOfThreeAndRepeats) {
  LoadDatabase("one\0two\0three\0"s);
  Flags("-", "-", "N");
  const auto run = [&] {
    // Restarting the seeds makes the runs comparable. The second run starts from whatever sig the
    // first ended on, so equal results also show that the pick does not depend on the current sig.
    SeedPicksFrom(1);
    std::vector<std::string> picked;
    for (int pick = 0; pick < 30; ++pick) {
      main().RandomBtnClick();
      picked.push_back(MemoShown());
      EXPECT_EQ(state_.View.MemoText, state_.Sigs.CurrentSig->Text);
      // SigIDChar is "N", so the clipboard is the memo and a line end, with no "-- " line.
      EXPECT_EQ(ui_.Clipboard, state_.View.MemoText + "\n") << "the clipboard gets the pick";
    }
    return picked;
  };
  const std::vector<std::string> first = run();
  std::map<std::string, int> tally;
  for (const std::string& memo : first) ++tally[memo];
  EXPECT_EQ(tally.size(), 3u);
  EXPECT_EQ(run(), first) << "the same seeds pick the same sigs";
}

TEST_F(Output, RandomRefusalLeavesTheSigShownAndCurrent) {
  LoadDatabase("one\0two\0three\0"s);
  // Moves to "two", while the generator below would draw index 0, "one"; a pick that went ahead
  // would therefore show.
  main().NextClick();
  Flags("+", "+");
  state_.Settings.EmailInfFile = active_;
  int draws = 0;
  state_.NewPickGenerator = [&] {
    ++draws;
    return PickGenerator(SeedDrawing(0, 3));
  };
  main().SigsChooserandom->trigger();
  ASSERT_EQ(ui_.Boxes.size(), 1u);
  EXPECT_EQ(ui_.Boxes[0].Text, kSameFileBox);
  // The refusal comes before a generator is even asked for.
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(state_.Sigs.CurrentSig->Text, "two");
  EXPECT_EQ(MemoShown(), "two");
  EXPECT_FALSE(Exists(active_));
  EXPECT_EQ(ui_.ClipboardWrites, 0);
}

TEST_F(Output, RandomBeepsForAMissingEmailInfoFileOnlyWhenOneIsNamed) {
  LoadDatabase("ab\0"s);
  Flags("+", "+", "N");
  WriteBytes(info_, "Jo");
  // An empty name is no fault and stays silent, a named but missing file beeps once, and the sig
  // is written in either case. Choose shows a box for the missing file instead.
  const struct {
    std::string EmailInfFile;
    int Beeps;
    std::string Written;
  } rows[] = {
      {"", 0, "ab\n"},
      {dir_.file("missing.txt"), 1, "ab\n"},
      {info_, 0, "ab\n\nJo\n"},
  };
  for (const auto& row : rows) {
    ui_.Beeps = 0;
    state_.Settings.EmailInfFile = row.EmailInfFile;
    main().RandomBtnClick();
    EXPECT_EQ(ui_.Beeps, row.Beeps) << row.EmailInfFile;
    EXPECT_EQ(ReadBytes(active_), row.Written) << row.EmailInfFile;
  }
  EXPECT_TRUE(ui_.Boxes.empty());
}

TEST_F(Output, RandomPickSetsTheNavigationButtonsAndItemsFromThePick) {
  LoadDatabase("one\0two\0three\0"s);
  Flags("-", "-");
  // Indexes count from 0, so 2 of 3 is the last sig, "three".
  state_.NewPickGenerator = [] { return PickGenerator(SeedDrawing(2, 3)); };
  main().RandomBtnClick();
  EXPECT_EQ(MemoShown(), "three");
  // Button and menu item must agree: the "or" under EXPECT_FALSE wants both disabled, the "and"
  // under EXPECT_TRUE both enabled.
  EXPECT_FALSE(main().SBNext->isEnabled() || main().SigsNext->isEnabled());
  EXPECT_FALSE(main().SBLast->isEnabled() || main().SigsLast->isEnabled());
  EXPECT_TRUE(main().SBPrev->isEnabled() && main().SigsPrevious->isEnabled());
  EXPECT_TRUE(main().SBFirst->isEnabled() && main().SigsFirst->isEnabled());
  // Navigation goes on from the pick, not from the sig shown before it.
  main().PreviousClick();
  EXPECT_EQ(MemoShown(), "two");
}

TEST_F(Output, RandomWithoutAnActiveFileShowsThePickThenTheError) {
  LoadDatabase("one\0two\0three\0"s);
  Flags("+", "-");
  state_.Settings.ActiveFile.clear();
  // Index 1 is "two", which differs from the first sig, so the pick can be seen to stand although
  // sending it fails.
  state_.NewPickGenerator = [] { return PickGenerator(SeedDrawing(1, 3)); };
  main().RandomBtnClick();
  EXPECT_EQ(MemoShown(), "two");
  EXPECT_EQ(state_.Sigs.CurrentSig->Text, "two");
  EXPECT_EQ(ui_.Errors, std::vector<std::string>{"File not found"});
}

// The active sig file must never be the collection or the settings: a sig
// written there would replace every sig or every setting.
TEST_F(Output, ChooseAndRandomRefuseTheCollectionOrTheSettingsAsTheActiveFile) {
  LoadDatabase("one\0two\0three\0"s);
  Flags("+", "-");
  WriteBytes(dir_.file("config-ini"), "[Files]\nSigsDBFile=x\n");
  state_.IniPath = dir_.file("config-ini");
  struct Target {
    std::string ActiveFile;
    const char* What;
  };
  // The second target spells the database path with "/./", so the check has to recognise the file
  // and not just the same text. The message quotes the path as it was set.
  for (const Target& target :
       {Target{state_.Settings.SigsDBFile, "is the sigs database"},
        Target{dir_.path() + "/./sigs.sdb", "is the sigs database"}, Target{state_.IniPath, "is the settings file"}}) {
    state_.Settings.ActiveFile = target.ActiveFile;
    for (Handler handler : {&TTessivoMain::ChooseClick, &TTessivoMain::RandomBtnClick}) {
      ui_.Errors.clear();
      (main().*handler)();
      ASSERT_EQ(ui_.Errors.size(), 1u) << target.ActiveFile;
      EXPECT_EQ(ui_.Errors[0], "The active sig file " + target.ActiveFile + " " + target.What +
                                   "; writing there would replace " +
                                   (std::string(target.What).ends_with("database") ? "every sig" : "every setting") +
                                   ", and so is not allowed");
    }
  }
  // After six refusals, three targets by two handlers, both files still hold their exact bytes.
  EXPECT_EQ(ReadBytes(state_.Settings.SigsDBFile), "one\0two\0three\0"s);
  EXPECT_EQ(ReadBytes(state_.IniPath), "[Files]\nSigsDBFile=x\n");
}

// "NONE", what a missing key leaves, is no active sig file: Choose does
// nothing, Random tells, as with an empty path; no file of that name appears.
TEST_F(Output, NoneAsTheActiveFileIsNoActiveFile) {
  LoadDatabase("one\0"s);
  Flags("+", "-");
  state_.Settings.ActiveFile = "NONE";
  main().ChooseClick();
  EXPECT_TRUE(ui_.Errors.empty());
  main().RandomBtnClick();
  EXPECT_EQ(ui_.Errors, std::vector<std::string>{"File not found"});
  // A relative name, so this looks in the working folder, where a write to "NONE" would have
  // landed.
  EXPECT_FALSE(Exists("NONE"));
  EXPECT_TRUE(ui_.Boxes.empty());
}

// Runs the handler in a child process that has given up root, so that folder
// permissions count, and hands back the error boxes it showed.
std::vector<std::string> ErrorsAsNobody(TTessivoMain& window, Handler handler, const test::FakeUiPlatform& ui) {
  // After the fork the child works on its own copy of the window and of ui, so its errors can
  // reach the parent only through this pipe.
  std::array<int, 2> pipeEnds{};
  if (::pipe(pipeEnds.data()) != 0) return {"no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    // The group goes first, since a process that has given up root may no longer change it.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    (window.*handler)();
    std::string report;
    for (const std::string& error : ui.Errors) report += error + "\n";
    // A partial write counts as a failure. The child leaves through _exit, so that the exit
    // handlers and destructors it inherited from the test program do not run twice.
    const bool sent = ::write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(sent ? 0 : 98);
  }
  ::close(pipeEnds[1]);
  std::string report;
  std::array<char, 512> chunk{};
  // The read ends only when every write end is closed, which is why the parent closes its own
  // first. Reading before waitpid keeps a child with a long report from blocking on a full pipe.
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk.data(), chunk.size())) > 0;)
    report.append(chunk.data(), static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A crash or a non-zero exit becomes an entry that matches no expected error, so the calling
  // test fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"child failed"};
  std::vector<std::string> errors;
  // Each error ends in a newline: "File access denied\n" gives one entry, and an empty report
  // gives none. An error with a newline inside would come back as two.
  for (std::size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1)
    errors.push_back(report.substr(start, end - start));
  return errors;
}

// A read-only active sig file is refused as the shell refuses it, also where
// the folder would take a renamed copy from its owner.
TEST_F(Output, AnActiveSigFileThatMayNotBeWrittenIsKept) {
  LoadDatabase("ab\0"s);
  Flags("+", "-");
  WriteBytes(active_, "the sig chosen before\r\n");
  ::chmod(active_.c_str(), 0444);
  ::chmod(dir_.path().c_str(), 0755);
  for (Handler handler : {&TTessivoMain::ChooseClick, &TTessivoMain::RandomBtnClick}) {
    EXPECT_EQ(ErrorsAsNobody(main(), handler, ui_), std::vector<std::string>{"File access denied"});
    EXPECT_EQ(ReadBytes(active_), "the sig chosen before\r\n");
    // The two entries are the sigs database and the active sig file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()), 2)
        << "no temporary left";
  }
}

TEST_F(Output, AnEmailInfoFileThatCannotBeReadLeavesEachDestinationAsItWas) {
  LoadDatabase("ab\0"s);
  WriteBytes(active_, "the sig chosen before\r\n");
  // This call counts as the one write expected below, so the handlers themselves must add none.
  ui_.SetClipboard("copied before", "copied before");
  state_.Settings.EmailInfFile = "/dev/zero";  // opens, and never ends
  // Tries the clipboard first and then the file, each with the e-mail info asked for.
  for (const char* useActive : {"-", "+"}) {
    ui_.Errors.clear();
    Flags(useActive, "+");
    main().ChooseClick();
    EXPECT_EQ(ui_.Errors.size(), 1u) << useActive;
  }
  EXPECT_EQ(ui_.Clipboard, "copied before");
  EXPECT_EQ(ui_.ClipboardWrites, 1);
  EXPECT_EQ(ReadBytes(active_), "the sig chosen before\r\n");
  EXPECT_TRUE(ui_.Boxes.empty());
}

}  // namespace
}  // namespace tessivo
