// The bytes a sent sig becomes, side by side for its three writers: the
// clipboard text, "Choose current sig" and the random choice's writer; as
// Linux text by default, and, for the active sig file, as the stored bytes
// with CR LF under the WindowsText setting.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "output/active_sig.h"
#include "output/clip_text.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;

// Drops the CR of each CR LF and keeps the LF. The search starts from the front each time, so a
// run of CRs before an LF goes completely: "a\r\r\n" becomes "a\r\n", then "a\n". A CR with no LF
// after it stays.
std::string Lf(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// An info line over the limit of 160 bytes; k160 is what must be left of it.
const std::string k200(200, 'X');
const std::string k160(160, 'X');
// The whole is longer than 160 bytes but each line is only 9. If a lone LF did not end a line, the
// text would be taken for one long line and cut.
const std::string kLfLines = [] {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "line:abcd\n";  // 300 bytes, no CR
  return s;
}();
const std::string kLfLinesCrLf = [] {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "line:abcd\r\n";
  return s;
}();

// Without infoFile the path is set but nothing exists there, whereas an empty string creates a
// file of zero bytes. The rows depend on that difference. The folder belongs to the caller's
// TempDir, which has to live as long as the settings are used.
Settings Framed(const TempDir& dir, const char* sigIdChar, const char* useEmInf,
                const std::optional<std::string>& infoFile) {
  Settings settings;
  settings.SigIDChar = Flag(sigIdChar);
  settings.UseEmInf = Flag(useEmInf);
  settings.EmailInfFile = dir.file("info.txt");
  if (infoFile) test::WriteBytes(settings.EmailInfFile, *infoFile);
  return settings;
}

// WindowsText "+": the active sig file holds the stored bytes with CR LF,
// each writer with its own blank line, as a Windows program reads them.
struct WindowsCase {
  // Choose and Random are the expected bytes of the two writers for the same sig and settings.
  const char* Name;
  std::string Sig;
  const char* SigIdChar;
  const char* UseEmInf;
  std::optional<std::string> InfoFile;  // nullopt: the e-mail info file does not exist
  std::string Choose;
  std::string Random;
};

// The sig gets a CR LF only if it does not already end in a CR or LF, so "ab\r" stays as it is.
// After that the random writer adds an empty line in every row, the other one only when the e-mail
// info is on. So "ab" becomes "ab\r\n" or "ab\r\n\r\n" without info, and both writers give the
// same bytes with it, even when the info file is missing. Only a capital "Y" puts the "-- " line
// in front.
const WindowsCase kWindowsCases[] = {
    {"six_byte_sig", "ab\r\ncd", "Y", "-", std::nullopt, "-- \r\nab\r\ncd\r\n", "-- \r\nab\r\ncd\r\n\r\n"},
    {"empty_sig", "", "Y", "-", std::nullopt, "-- \r\n\r\n", "-- \r\n\r\n\r\n"},
    {"ends_crlf_flag_N", "ab\r\n", "N", "-", std::nullopt, "ab\r\n", "ab\r\n\r\n"},
    {"ends_lone_cr_small_y", "ab\r", "y", "-", std::nullopt, "ab\r", "ab\r\r\n"},
    {"ends_lone_lf", "ab\n", "N", "-", std::nullopt, "ab\n", "ab\n\r\n"},
    {"ends_empty_lines", "ab\r\n\r\n", "N", "-", std::nullopt, "ab\r\n\r\n", "ab\r\n\r\n\r\n"},
    {"info_not_used_although_present", "ab", "N", "-", "Jo\r\n", "ab\r\n", "ab\r\n\r\n"},
    {"info_two_lines", "ab", "Y", "+", "Jo\r\nmail\r\n", "-- \r\nab\r\n\r\nJo\r\nmail\r\n",
     "-- \r\nab\r\n\r\nJo\r\nmail\r\n"},
    {"info_ending_in_empty_lines", "ab", "N", "+", "Jo\r\n\r\n\r\n", "ab\r\n\r\nJo\r\n\r\n\r\n",
     "ab\r\n\r\nJo\r\n\r\n\r\n"},
    {"info_after_sig_ending_crlf", "ab\r\n", "N", "+", "Jo", "ab\r\n\r\nJo\r\n", "ab\r\n\r\nJo\r\n"},
    {"info_zero_bytes", "ab", "N", "+", "", "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_missing", "ab", "N", "+", std::nullopt, "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_line_of_200", "ab", "N", "+", k200 + "\r\nnext", "ab\r\n\r\n" + k160 + "\r\nnext\r\n",
     "ab\r\n\r\n" + k160 + "\r\nnext\r\n"},
    {"info_lf_only_lines", "ab", "N", "+", kLfLines, "ab\r\n\r\n" + kLfLinesCrLf, "ab\r\n\r\n" + kLfLinesCrLf},
    {"windows_1252_sig_kept_as_stored",
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln",
     "N", "-", std::nullopt,
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln\r\n",
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln\r\n\r\n"},
    {"info_ctrl_z", "ab", "N", "+", std::string("one\r\ntw\x1ao\r\nthree\r\n"), "ab\r\n\r\none\r\ntw\r\n",
     "ab\r\n\r\none\r\ntw\r\n"},
    {"empty_sig_with_info", "", "Y", "+", "Jo", "-- \r\n\r\n\r\nJo\r\n", "-- \r\n\r\n\r\nJo\r\n"},
};

// GoogleTest finds this by the type's namespace and prints the row's name when a test fails.
// Without it the message would show the raw bytes of the struct.
void PrintTo(const WindowsCase& c, std::ostream* os) { *os << c.Name; }

class WindowsTextLayout : public ::testing::TestWithParam<WindowsCase> {};

// The active sig file keeps its exact bytes; the clipboard, a desktop
// program's, stays the Linux text it is without the setting.
TEST_P(WindowsTextLayout, ActiveFileBytesAndAnUnchangedClipboard) {
  const WindowsCase& c = GetParam();
  TempDir dir;
  Settings settings = Framed(dir, c.SigIdChar, c.UseEmInf, c.InfoFile);
  // Taken before WindowsText is switched on, as the text that the last check compares with.
  const std::string linuxClip = ComposeClipText(c.Sig, settings);
  settings.WindowsText = Flag("+");
  // The settings are captured by reference, so the form is worked out from the "+" set just above.
  const auto file = [&](ActiveSigWriter writer) {
    return ComposeActiveSig(c.Sig, settings, writer, ActiveFileForm(settings));
  };
  EXPECT_EQ(file(ActiveSigWriter::ChooseClick).Bytes, c.Choose);
  EXPECT_EQ(file(ActiveSigWriter::WriteActiveSig).Bytes, c.Random);
  // Info counts as unavailable only when it is wanted and its file is missing. Rows
  // info_zero_bytes and info_missing expect the same bytes, so this flag is all that tells them
  // apart.
  const bool unavailable = settings.UseEmInf.Is('+') && !c.InfoFile;
  EXPECT_EQ(file(ActiveSigWriter::ChooseClick).EmailInfoUnavailable, unavailable);
  EXPECT_EQ(file(ActiveSigWriter::WriteActiveSig).EmailInfoUnavailable, unavailable);
  EXPECT_EQ(ComposeClipText(c.Sig, settings), linuxClip);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsTextLayout, ::testing::ValuesIn(kWindowsCases),
                         [](const auto& p) { return std::string(p.param.Name); });

// The default: one text for the clipboard and both writers. UTF-8 (each
// piece decoded by the display rule), LF line ends, ending with the last
// line that is not empty.
struct LinuxCase {
  // A single expected text serves the clipboard and both writers, as they may not differ here.
  const char* Name;
  std::string Sig;
  const char* SigIdChar;
  const char* UseEmInf;
  std::optional<std::string> InfoFile;  // nullopt: the e-mail info file does not exist
  std::string Text;
};

// Blanks and tabs at the end of a line go, and so do empty lines at the end of the sig and of the
// info, each on its own. That leaves one empty line between the two: "ab\r\n\r\n" with "Jo" gives
// "ab\n\nJo\n". Empty lines at the start or inside are kept. If neither sig nor info has a line
// left, the "-- " line is dropped too. Info is decoded line by line, so a Windows-1252 line and a
// UTF-8 line can stand in one file.
const LinuxCase kLinuxCases[] = {
    {"six_byte_sig", "ab\r\ncd", "Y", "-", std::nullopt, "-- \nab\ncd\n"},
    {"ends_crlf_flag_N", "ab\r\n", "N", "-", std::nullopt, "ab\n"},
    {"ends_lone_cr_small_y", "ab\r", "y", "-", std::nullopt, "ab\n"},
    {"ends_lone_lf", "ab\n", "N", "-", std::nullopt, "ab\n"},
    {"ends_empty_lines", "ab\r\n\r\n\n\r", "Y", "-", std::nullopt, "-- \nab\n"},
    {"ends_lines_of_blanks", "ab \r\n  \r\n\t", "N", "-", std::nullopt, "ab\n"},
    // A format=flowed reader joins a line ending in a blank with the next one.
    {"closing_blanks_of_each_line_left_out", "a \t\r\n b  \r\n \t \r\nc\t", "Y", "-", std::nullopt,
     "-- \na\n b\n\nc\n"},
    {"closing_blanks_of_info_lines_left_out", "ab ", "N", "+", "Jane Doe <j@x.org>  \r\n\t\r\n mail \r\n",
     "ab\n\nJane Doe <j@x.org>\n\n mail\n"},
    {"empty_lines_inside_kept", "\r\na\rb\nc\n\rd", "N", "-", std::nullopt, "\na\nb\nc\n\nd\n"},
    {"empty_sig_hands_on_nothing", "", "Y", "-", std::nullopt, ""},
    {"sig_of_empty_lines_hands_on_nothing", "\r\n\r\n", "Y", "+", "\r\n", ""},
    {"empty_sig_with_info", "", "Y", "+", "Jo", "-- \nJo\n"},
    {"utf8_sig_unchanged", "K\xc3\xb6ln \xe2\x82\xac", "N", "-", std::nullopt, "K\xc3\xb6ln \xe2\x82\xac\n"},
    {"windows_1252_sig_decoded",
     "Gr\xfc\xdf"
     "e aus K\xf6ln \x80",
     "N", "-", std::nullopt,
     "Gr\xc3\xbc\xc3\x9f"
     "e aus K\xc3\xb6ln \xe2\x82\xac\n"},
    {"info_not_used_although_present", "ab", "N", "-", "Jo\r\n", "ab\n"},
    {"info_two_lines", "ab", "Y", "+", "Jo\r\nmail\r\n", "-- \nab\n\nJo\nmail\n"},
    {"info_after_sig_ending_in_empty_lines", "ab\r\n\r\n", "N", "+", "Jo", "ab\n\nJo\n"},
    {"info_ending_in_empty_lines", "ab", "N", "+", "Jo\r\n\r\n \r\n\n\r", "ab\n\nJo\n"},
    {"info_empty_lines_inside_kept", "ab", "N", "+", "\r\nJo\r\n\r\nmail\r\n\r\n", "ab\n\n\nJo\n\nmail\n"},
    {"info_of_empty_lines_only", "ab", "N", "+", "\r\n\r\n", "ab\n"},
    {"info_zero_bytes", "ab", "N", "+", "", "ab\n"},
    {"info_missing", "ab", "N", "+", std::nullopt, "ab\n"},
    {"info_each_line_end", "ab", "N", "+", "a\r\nb\rc\nd\n\re", "ab\n\na\nb\nc\nd\n\ne\n"},
    {"info_lf_only_lines", "ab", "N", "+", kLfLines, "ab\n\n" + kLfLines},
    {"info_line_of_200", "ab", "N", "+", k200 + "\r\nnext", "ab\n\n" + k160 + "\nnext\n"},
    {"info_and_sig_in_different_encodings", "K\xc3\xb6ln", "N", "+", "M\xfcller\r\nK\xc3\xb6ln",
     "K\xc3\xb6ln\n\nM\xc3\xbcller\nK\xc3\xb6ln\n"},
    {"info_line_cut_at_160_stored_bytes", "ab", "N", "+", std::string(159, 'a') + "\xe9\xe9",
     "ab\n\n" + std::string(159, 'a') + "\xc3\xa9\n"},
    {"info_ctrl_z", "ab", "N", "+", std::string("one\ntw\x1ao\n\nthree\n"), "ab\n\none\ntw\n"},
};

void PrintTo(const LinuxCase& c, std::ostream* os) { *os << c.Name; }

class LinuxTextLayout : public ::testing::TestWithParam<LinuxCase> {};

TEST_P(LinuxTextLayout, ClipboardAndBothWritersGiveOneText) {
  const LinuxCase& c = GetParam();
  TempDir dir;
  // WindowsText keeps its default and the active file has no HTML name, so ActiveFileForm picks
  // Linux text for both writers.
  const Settings settings = Framed(dir, c.SigIdChar, c.UseEmInf, c.InfoFile);
  EXPECT_EQ(ComposeClipText(c.Sig, settings), c.Text);
  for (ActiveSigWriter writer : {ActiveSigWriter::ChooseClick, ActiveSigWriter::WriteActiveSig}) {
    const ComposedSig file = ComposeActiveSig(c.Sig, settings, writer, ActiveFileForm(settings));
    EXPECT_EQ(file.Bytes, c.Text);
    EXPECT_EQ(file.EmailInfoUnavailable, settings.UseEmInf.Is('+') && !c.InfoFile);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LinuxTextLayout, ::testing::ValuesIn(kLinuxCases),
                         [](const auto& p) { return std::string(p.param.Name); });

// No sig: the e-mail info block alone, with the "-- " line when on; no
// blank line in either form, and nothing at all in Linux text when no
// e-mail info line is left.
TEST(OutputLayout, FrameWithoutASigIsTheEmailInfoAlone) {
  TempDir dir;
  Settings settings = Framed(dir, "Y", "+", "Jo\r\nmail\r\n\r\n");
  // The form is passed in directly, so one Settings serves for both. The missing sig is nullopt
  // and not "": an empty sig would still add its own line end and an empty line before the info in
  // the Windows form.
  const auto frame = [&](TextForm form) {
    return ComposeActiveSig(std::nullopt, settings, ActiveSigWriter::WriteActiveSig, form).Bytes;
  };
  EXPECT_EQ(frame(TextForm::LinuxText), "-- \nJo\nmail\n");
  // The Windows form keeps the empty line that ends the info file, which the Linux text leaves
  // out.
  EXPECT_EQ(frame(TextForm::WindowsBytes), "-- \r\nJo\r\nmail\r\n\r\n");
  // The file is changed between two calls, and the new content has to show: each call reads the
  // info file again.
  test::WriteBytes(settings.EmailInfFile, "\r\n");
  EXPECT_EQ(frame(TextForm::LinuxText), "");
  settings.UseEmInf = Flag("-");
  EXPECT_EQ(frame(TextForm::LinuxText), "");
}

// An HTML composer adds its own "-- " line and reads "<" as markup: the
// lines without ours, escaped, one <br> between two lines.
struct HtmlCase {
  // There is no SigIdChar here because the test sets it to "Y" for every row.
  const char* Name;
  std::string Sig;
  const char* UseEmInf;
  std::optional<std::string> InfoFile;
  std::string Html;
};

// Every ampersand is escaped, also one that already begins an entity, because a sig is plain text
// and must show as it was typed. An empty line becomes a break tag alone, and the last line ends
// in a plain LF without a tag. Blanks are trimmed and bytes decoded as in the Linux text.
const HtmlCase kHtmlCases[] = {
    {"one_line", "ab", "-", std::nullopt, "ab\n"},
    {"every_markup_character_escaped", "<b>&amp;\"'</b>", "-", std::nullopt,
     "&lt;b&gt;&amp;amp;&quot;&#39;&lt;/b&gt;\n"},
    {"lines_and_the_empty_line_before_the_info",
     "Gr\xfc\xdf"
     "e  \r\n\r\nK\xf6ln\r\n\r\n",
     "+", "Jane Doe <jane@example.org> \r\nmail\r\n\r\n",
     "Gr\xc3\xbc\xc3\x9f"
     "e<br>\n<br>\nK\xc3\xb6ln<br>\n<br>\nJane Doe &lt;jane@example.org&gt;<br>\nmail\n"},
    {"nothing_to_hand_on", "\r\n", "+", "\r\n", ""},
    {"info_alone", "", "+", "Jo", "Jo\n"},
};

void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.Name; }

class HtmlLayout : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlLayout, AnHtmlActiveFileGetsTheEscapedLinesWithoutOurDashes) {
  const HtmlCase& c = GetParam();
  TempDir dir;
  // SigIDChar is "Y" on purpose: only then does a result without the "-- " line show that the HTML
  // form leaves it out.
  Settings settings = Framed(dir, "Y", c.UseEmInf, c.InfoFile);
  settings.WindowsText = Flag("+");  // the name says HTML, whatever WindowsText says
  settings.ActiveFile = dir.file("sig.html");
  ASSERT_EQ(ActiveFileForm(settings), TextForm::Html);
  for (ActiveSigWriter writer : {ActiveSigWriter::ChooseClick, ActiveSigWriter::WriteActiveSig}) {
    EXPECT_EQ(ComposeActiveSig(c.Sig, settings, writer, ActiveFileForm(settings)).Bytes, c.Html);
  }
  // The clipboard's copy is the clipboard text as HTML, its "-- " line too.
  settings.SigIDChar = Flag("N");
  // With the "-- " line switched off, the clipboard's HTML must equal that of the active file.
  // This is also the case when WindowsText is on.
  EXPECT_EQ(ComposeClip(c.Sig, settings).Html, c.Html);
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlLayout, ::testing::ValuesIn(kHtmlCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(OutputLayout, TheActiveFileNameEndingInHtmlOrHtmAsksForHtml) {
  // The ending is compared without regard to case, needs its dot and has to be the last one in the
  // name. So ".htm" alone counts, while "html", "sightml" and "sig.html.txt" do not.
  for (const auto& [name, html] :
       {std::pair{"sig.html", true}, std::pair{"SIG.HTM", true}, std::pair{"a.Html", true}, std::pair{".htm", true},
        std::pair{"sig.xhtml", false}, std::pair{"sig.html.txt", false}, std::pair{"html", false},
        std::pair{"sightml", false}}) {
    Settings settings;
    settings.ActiveFile = name;
    EXPECT_EQ(ActiveFileForm(settings) == TextForm::Html, html) << name;
  }
  Settings settings;
  settings.SigIDChar = Flag("Y");
  // The clipboard carries HTML although no active file is named, and its "-- " line keeps the
  // blank at its end.
  EXPECT_EQ(ComposeClip("a <b>", settings).Html, "-- <br>\na &lt;b&gt;\n");
}

TEST(OutputLayout, OnlyAPlusTurnsWindowsTextOn) {
  // "Y" is tried because it does switch SigIDChar on; WindowsText accepts nothing but the plus.
  for (const char* value : {"-", "", "y", "Y", "1"}) {
    Settings settings;
    settings.WindowsText = Flag(value);
    EXPECT_EQ(ActiveFileForm(settings), TextForm::LinuxText) << value;
  }
}

TEST(OutputLayout, EmptyEmailInfoPathCountsAsUnopenable) {
  Settings settings;
  settings.UseEmInf = Flag("+");
  // An empty path is reported like a missing file, and the sig is still composed without info
  // lines. The "-- " line comes from the default SigIDChar.
  settings.EmailInfFile.clear();
  EXPECT_TRUE(ComposeActiveSig("ab", settings, ActiveSigWriter::ChooseClick, TextForm::LinuxText).EmailInfoUnavailable);
  EXPECT_EQ(ComposeClipText("ab", settings), "-- \nab\n");
}

// The cuts count stored bytes, before decoding, under either form.
TEST(OutputLayout, SigIsCutAt1201AndClipMemoAt1500StoredBytes) {
  Settings settings;
  settings.SigIDChar = Flag("N");
  // This byte is not UTF-8 on its own, so each one is decoded to a two-byte letter. 1201 stored
  // bytes become 2402 in the Linux text; a limit applied after decoding would keep only about half
  // of the letters.
  const std::string longSig(1300, '\xe9');
  std::string decoded;
  for (int i = 0; i < 1201; ++i) decoded += "\xc3\xa9";
  const auto chosen = [&](TextForm form) {
    return ComposeActiveSig(longSig, settings, ActiveSigWriter::ChooseClick, form).Bytes;
  };
  EXPECT_EQ(chosen(TextForm::LinuxText), decoded + "\n");
  EXPECT_EQ(chosen(TextForm::WindowsBytes), std::string(1201, '\xe9') + "\r\n");
  // The clipboard has a higher limit than the active file, so a sig between 1201 and 1500 bytes is
  // cut in the file only.
  EXPECT_EQ(ComposeClipText(std::string(1600, 'm'), settings), std::string(1500, 'm') + "\n");
}

TEST(OutputLayout, ClipTextGrowsSoTheEmailInfoIsNeverCutOff) {
  TempDir dir;
  Settings settings;
  settings.UseEmInf = Flag("+");
  settings.EmailInfFile = dir.file("info.txt");
  std::string info;
  // Each line stays under 160 bytes, so none is shortened. The info is 3040 bytes long, twice the
  // 1500 allowed for the sig, which shows that this limit covers the sig alone: all 20 lines must
  // follow it.
  for (int i = 0; i < 20; ++i) info += std::string(150, static_cast<char>('a' + i)) + "\r\n";
  test::WriteBytes(settings.EmailInfFile, info);
  const std::string sig(1200, 's');
  EXPECT_EQ(ComposeClipText(sig, settings), "-- \n" + sig + "\n\n" + Lf(info));
}

}  // namespace
}  // namespace tessivo
