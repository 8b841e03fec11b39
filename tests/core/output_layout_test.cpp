// The bytes a sent sig becomes, side by side for its three writers: the
// clipboard text, "Choose current sig" and the random choice's writer; as
// Linux text by default, and as the stored bytes with CR LF under the
// WindowsText setting.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "output/active_sig.h"
#include "output/clip_text.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;

std::string Lf(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

struct LayoutCase {
  const char* name;
  std::string sig;
  const char* sigIdChar;
  const char* useEmInf;
  std::optional<std::string> infoFile;  // nullopt: the e-mail info file does not exist
  std::string clip;
  std::string choose;
  std::string random;
};

const std::string k200(200, 'X');
const std::string k160(160, 'X');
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
const std::string& kLfLinesLf = kLfLines;

// WindowsText "+": the stored bytes with CR LF, as a Windows program reads them.
const LayoutCase kWindowsCases[] = {
    {"six_byte_sig", "ab\r\ncd", "Y", "-", std::nullopt, "-- \r\nab\r\ncd\r\n\r\n", "-- \r\nab\r\ncd\r\n",
     "-- \r\nab\r\ncd\r\n\r\n"},
    {"empty_sig", "", "Y", "-", std::nullopt, "-- \r\n\r\n\r\n", "-- \r\n\r\n", "-- \r\n\r\n\r\n"},
    {"ends_crlf_flag_N", "ab\r\n", "N", "-", std::nullopt, "ab\r\n\r\n\r\n", "ab\r\n", "ab\r\n\r\n"},
    {"ends_lone_cr_small_y", "ab\r", "y", "-", std::nullopt, "ab\r\r\n\r\n", "ab\r", "ab\r\r\n"},
    {"ends_lone_lf", "ab\n", "N", "-", std::nullopt, "ab\n\r\n\r\n", "ab\n", "ab\n\r\n"},
    {"info_not_used_although_present", "ab", "N", "-", "Jo\r\n", "ab\r\n\r\n", "ab\r\n", "ab\r\n\r\n"},
    {"info_two_lines", "ab", "Y", "+", "Jo\r\nmail\r\n", "-- \r\nab\r\n\r\nJo\r\nmail\r\n",
     "-- \r\nab\r\n\r\nJo\r\nmail\r\n", "-- \r\nab\r\n\r\nJo\r\nmail\r\n"},
    {"info_after_sig_ending_crlf", "ab\r\n", "N", "+", "Jo", "ab\r\n\r\n\r\nJo\r\n", "ab\r\n\r\nJo\r\n",
     "ab\r\n\r\nJo\r\n"},
    {"info_zero_bytes", "ab", "N", "+", "", "ab\r\n\r\n", "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_missing", "ab", "N", "+", std::nullopt, "ab\r\n\r\n", "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_line_of_200", "ab", "N", "+", k200 + "\r\nnext", "ab\r\n\r\n" + k160 + "\r\nnext\r\n",
     "ab\r\n\r\n" + k160 + "\r\nnext\r\n", "ab\r\n\r\n" + k160 + "\r\nnext\r\n"},
    {"info_lf_only_lines", "ab", "N", "+", kLfLines, "ab\r\n\r\n" + kLfLinesCrLf, "ab\r\n\r\n" + kLfLinesCrLf,
     "ab\r\n\r\n" + kLfLinesCrLf},
    {"windows_1252_sig_kept_as_stored",
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln",
     "N", "-", std::nullopt,
     "Gr\xc3\xbc\xc3\x9f"
     "e\r\nK\xc3\xb6ln\r\n\r\n",
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln\r\n",
     "Gr\xfc\xdf"
     "e\r\nK\xf6ln\r\n\r\n"},
    {"info_ctrl_z", "ab", "N", "+", std::string("one\r\ntw\x1ao\r\nthree\r\n"), "ab\r\n\r\none\r\ntw\r\n",
     "ab\r\n\r\none\r\ntw\r\n", "ab\r\n\r\none\r\ntw\r\n"},
    {"empty_sig_with_info", "", "Y", "+", "Jo", "-- \r\n\r\n\r\nJo\r\n", "-- \r\n\r\n\r\nJo\r\n",
     "-- \r\n\r\n\r\nJo\r\n"},
};

// The default: LF line ends, every piece decoded by the display rule.
const LayoutCase kLinuxCases[] = {
    {"six_byte_sig", "ab\r\ncd", "Y", "-", std::nullopt, "-- \nab\ncd\n\n", "-- \nab\ncd\n", "-- \nab\ncd\n\n"},
    {"empty_sig", "", "Y", "-", std::nullopt, "-- \n\n\n", "-- \n\n", "-- \n\n\n"},
    {"ends_crlf_flag_N", "ab\r\n", "N", "-", std::nullopt, "ab\n\n\n", "ab\n", "ab\n\n"},
    {"ends_lone_cr_small_y", "ab\r", "y", "-", std::nullopt, "ab\n\n\n", "ab\n", "ab\n\n"},
    {"ends_lone_lf", "ab\n", "N", "-", std::nullopt, "ab\n\n\n", "ab\n", "ab\n\n"},
    {"lone_cr_and_lf_inside", "a\rb\nc\n\rd", "N", "-", std::nullopt, "a\nb\nc\n\nd\n\n", "a\nb\nc\n\nd\n",
     "a\nb\nc\n\nd\n\n"},
    {"utf8_sig_unchanged", "K\xc3\xb6ln \xe2\x82\xac", "N", "-", std::nullopt, "K\xc3\xb6ln \xe2\x82\xac\n\n",
     "K\xc3\xb6ln \xe2\x82\xac\n", "K\xc3\xb6ln \xe2\x82\xac\n\n"},
    {"windows_1252_sig_decoded",
     "Gr\xfc\xdf"
     "e aus K\xf6ln \x80",
     "N", "-", std::nullopt,
     "Gr\xc3\xbc\xc3\x9f"
     "e aus K\xc3\xb6ln \xe2\x82\xac\n\n",
     "Gr\xc3\xbc\xc3\x9f"
     "e aus K\xc3\xb6ln \xe2\x82\xac\n",
     "Gr\xc3\xbc\xc3\x9f"
     "e aus K\xc3\xb6ln \xe2\x82\xac\n\n"},
    {"info_two_lines", "ab", "Y", "+", "Jo\r\nmail\r\n", "-- \nab\n\nJo\nmail\n", "-- \nab\n\nJo\nmail\n",
     "-- \nab\n\nJo\nmail\n"},
    {"info_each_line_end", "ab", "N", "+", "a\r\nb\rc\nd\n\re", "ab\n\na\nb\nc\nd\n\ne\n", "ab\n\na\nb\nc\nd\n\ne\n",
     "ab\n\na\nb\nc\nd\n\ne\n"},
    {"info_lf_only_lines", "ab", "N", "+", kLfLines, "ab\n\n" + kLfLinesLf, "ab\n\n" + kLfLinesLf,
     "ab\n\n" + kLfLinesLf},
    {"info_and_sig_in_different_encodings", "K\xc3\xb6ln", "N", "+", "M\xfcller\r\nK\xc3\xb6ln",
     "K\xc3\xb6ln\n\nM\xc3\xbcller\nK\xc3\xb6ln\n", "K\xc3\xb6ln\n\nM\xc3\xbcller\nK\xc3\xb6ln\n",
     "K\xc3\xb6ln\n\nM\xc3\xbcller\nK\xc3\xb6ln\n"},
    {"info_line_cut_at_160_stored_bytes", "ab", "N", "+", std::string(159, 'a') + "\xe9\xe9",
     "ab\n\n" + std::string(159, 'a') + "\xc3\xa9\n", "ab\n\n" + std::string(159, 'a') + "\xc3\xa9\n",
     "ab\n\n" + std::string(159, 'a') + "\xc3\xa9\n"},
    {"info_ctrl_z", "ab", "N", "+", std::string("one\ntw\x1ao\nthree\n"), "ab\n\none\ntw\n", "ab\n\none\ntw\n",
     "ab\n\none\ntw\n"},
    {"info_missing", "ab", "N", "+", std::nullopt, "ab\n\n", "ab\n\n", "ab\n\n"},
};

struct FormedCase {
  const LayoutCase* row;
  bool windowsText;
};

std::vector<FormedCase> AllCases() {
  std::vector<FormedCase> all;
  for (const LayoutCase& c : kWindowsCases) all.push_back({&c, true});
  for (const LayoutCase& c : kLinuxCases) all.push_back({&c, false});
  return all;
}

class OutputLayout : public ::testing::TestWithParam<FormedCase> {};

TEST_P(OutputLayout, ClipboardChooseAndRandomBytes) {
  const LayoutCase& c = *GetParam().row;
  TempDir dir;
  Settings settings;
  if (GetParam().windowsText) settings.WindowsText = Flag("+");
  settings.SigIDChar = Flag(c.sigIdChar);
  settings.UseEmInf = Flag(c.useEmInf);
  settings.EmailInfFile = dir.file("info.txt");
  if (c.infoFile) test::WriteBytes(settings.EmailInfFile, *c.infoFile);

  EXPECT_EQ(ComposeClipText(c.sig, settings), c.clip);
  const ComposedSig choose = ComposeActiveSig(c.sig, settings, ActiveSigWriter::ChooseClick);
  const ComposedSig random = ComposeActiveSig(c.sig, settings, ActiveSigWriter::WriteActiveSig);
  EXPECT_EQ(choose.bytes, c.choose);
  EXPECT_EQ(random.bytes, c.random);
  const bool unavailable = settings.UseEmInf.Is('+') && !c.infoFile;
  EXPECT_EQ(choose.emailInfoUnavailable, unavailable);
  EXPECT_EQ(random.emailInfoUnavailable, unavailable);
}

INSTANTIATE_TEST_SUITE_P(Table, OutputLayout, ::testing::ValuesIn(AllCases()), [](const auto& p) {
  return std::string(p.param.windowsText ? "windows_" : "linux_") + p.param.row->name;
});

TEST(OutputLayout, OnlyAPlusTurnsWindowsTextOn) {
  for (const char* value : {"-", "", "y", "Y", "1"}) {
    Settings settings;
    settings.WindowsText = Flag(value);
    EXPECT_EQ(ComposeActiveSig("a\r\nb", settings, ActiveSigWriter::ChooseClick).bytes, "-- \na\nb\n") << value;
  }
}

TEST(OutputLayout, EmptyEmailInfoPathCountsAsUnopenable) {
  Settings settings;
  settings.UseEmInf = Flag("+");
  settings.EmailInfFile.clear();
  EXPECT_TRUE(ComposeActiveSig("ab", settings, ActiveSigWriter::ChooseClick).emailInfoUnavailable);
  EXPECT_EQ(ComposeClipText("ab", settings), "-- \nab\n\n");
}

// The cuts count stored bytes, before decoding, under either form.
TEST(OutputLayout, SigIsCutAt1201AndClipMemoAt1500StoredBytes) {
  Settings settings;
  settings.SigIDChar = Flag("N");
  const std::string longSig(1300, '\xe9');
  std::string decoded;
  for (int i = 0; i < 1201; ++i) decoded += "\xc3\xa9";
  EXPECT_EQ(ComposeActiveSig(longSig, settings, ActiveSigWriter::ChooseClick).bytes, decoded + "\n");
  const std::string longMemo(1600, 'm');
  EXPECT_EQ(ComposeClipText(longMemo, settings), std::string(1500, 'm') + "\n\n");
  settings.WindowsText = Flag("+");
  EXPECT_EQ(ComposeActiveSig(longSig, settings, ActiveSigWriter::ChooseClick).bytes,
            std::string(1201, '\xe9') + "\r\n");
  EXPECT_EQ(ComposeClipText(longMemo, settings), std::string(1500, 'm') + "\r\n\r\n");
}

TEST(OutputLayout, EndsWithBlankLineWhenNoEmailInfoLineFollows) {
  TempDir dir;
  Settings settings;
  settings.EmailInfFile = dir.file("info.txt");
  const auto blankLast = [&](ActiveSigWriter writer) {
    return ComposeActiveSig("ab", settings, writer).endsWithBlankLine;
  };
  EXPECT_TRUE(blankLast(ActiveSigWriter::WriteActiveSig));
  EXPECT_FALSE(blankLast(ActiveSigWriter::ChooseClick)) << "no blank line at all";
  settings.UseEmInf = Flag("+");
  EXPECT_TRUE(blankLast(ActiveSigWriter::ChooseClick)) << "the file is missing";
  test::WriteBytes(settings.EmailInfFile, "");
  EXPECT_TRUE(blankLast(ActiveSigWriter::WriteActiveSig)) << "the file is empty";
  test::WriteBytes(settings.EmailInfFile, "Jo");
  EXPECT_FALSE(blankLast(ActiveSigWriter::WriteActiveSig));
  EXPECT_FALSE(blankLast(ActiveSigWriter::ChooseClick));
}

TEST(OutputLayout, ClipTextGrowsSoTheEmailInfoIsNeverCutOff) {
  TempDir dir;
  Settings settings;
  settings.UseEmInf = Flag("+");
  settings.EmailInfFile = dir.file("info.txt");
  std::string info;
  for (int i = 0; i < 20; ++i) info += std::string(150, static_cast<char>('a' + i)) + "\r\n";
  test::WriteBytes(settings.EmailInfFile, info);
  const std::string sig(1200, 's');
  EXPECT_EQ(ComposeClipText(sig, settings), "-- \n" + sig + "\n\n" + Lf(info));
  settings.WindowsText = Flag("+");
  EXPECT_EQ(ComposeClipText(sig, settings), "-- \r\n" + sig + "\r\n\r\n" + info);
}

}  // namespace
}  // namespace tessivo
