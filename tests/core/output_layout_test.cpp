// The bytes a sent sig becomes, side by side for its three writers: the
// clipboard text, "Choose current sig" and the random choice's writer.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "output/active_sig.h"
#include "output/clip_text.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;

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

const LayoutCase kCases[] = {
    {"six_byte_sig", "ab\r\ncd", "Y", "-", std::nullopt,
     "-- \r\nab\r\ncd\r\n\r\n", "-- \r\nab\r\ncd\r\n", "-- \r\nab\r\ncd\r\n\r\n"},
    {"empty_sig", "", "Y", "-", std::nullopt,
     "-- \r\n\r\n\r\n", "-- \r\n\r\n", "-- \r\n\r\n\r\n"},
    {"ends_crlf_flag_N", "ab\r\n", "N", "-", std::nullopt,
     "ab\r\n\r\n\r\n", "ab\r\n", "ab\r\n\r\n"},
    {"ends_lone_cr_small_y", "ab\r", "y", "-", std::nullopt,
     "ab\r\r\n\r\n", "ab\r", "ab\r\r\n"},
    {"ends_lone_lf", "ab\n", "N", "-", std::nullopt,
     "ab\n\r\n\r\n", "ab\n", "ab\n\r\n"},
    {"info_not_used_although_present", "ab", "N", "-", "Jo\r\n",
     "ab\r\n\r\n", "ab\r\n", "ab\r\n\r\n"},
    {"info_two_lines", "ab", "Y", "+", "Jo\r\nmail\r\n",
     "-- \r\nab\r\n\r\nJo\r\nmail\r\n", "-- \r\nab\r\n\r\nJo\r\nmail\r\n", "-- \r\nab\r\n\r\nJo\r\nmail\r\n"},
    {"info_after_sig_ending_crlf", "ab\r\n", "N", "+", "Jo",
     "ab\r\n\r\n\r\nJo\r\n", "ab\r\n\r\nJo\r\n", "ab\r\n\r\nJo\r\n"},
    {"info_zero_bytes", "ab", "N", "+", "",
     "ab\r\n\r\n", "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_missing", "ab", "N", "+", std::nullopt,
     "ab\r\n\r\n", "ab\r\n\r\n", "ab\r\n\r\n"},
    {"info_line_of_200", "ab", "N", "+", k200 + "\r\nnext",
     "ab\r\n\r\n" + k160 + "\r\nnext\r\n", "ab\r\n\r\n" + k160 + "\r\nnext\r\n", "ab\r\n\r\n" + k160 + "\r\nnext\r\n"},
    {"info_lf_only_lines", "ab", "N", "+", kLfLines,
     "ab\r\n\r\n" + kLfLines.substr(0, 160) + "\r\n", "ab\r\n\r\n" + kLfLines.substr(0, 160) + "\r\n",
     "ab\r\n\r\n" + kLfLines.substr(0, 160) + "\r\n"},
    {"info_ctrl_z", "ab", "N", "+", std::string("one\r\ntw\x1ao\r\nthree\r\n"),
     "ab\r\n\r\none\r\ntw\r\n", "ab\r\n\r\none\r\ntw\r\n", "ab\r\n\r\none\r\ntw\r\n"},
    {"empty_sig_with_info", "", "Y", "+", "Jo",
     "-- \r\n\r\n\r\nJo\r\n", "-- \r\n\r\n\r\nJo\r\n", "-- \r\n\r\n\r\nJo\r\n"},
};

class OutputLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OutputLayout, ClipboardChooseAndRandomBytes) {
  const LayoutCase& c = GetParam();
  TempDir dir;
  Settings settings;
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

INSTANTIATE_TEST_SUITE_P(Table, OutputLayout, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(OutputLayout, EmptyEmailInfoPathCountsAsUnopenable) {
  Settings settings;
  settings.UseEmInf = Flag("+");
  settings.EmailInfFile.clear();
  EXPECT_TRUE(ComposeActiveSig("ab", settings, ActiveSigWriter::ChooseClick).emailInfoUnavailable);
  EXPECT_EQ(ComposeClipText("ab", settings), "-- \r\nab\r\n\r\n");
}

TEST(OutputLayout, SigIsCutAt1201AndClipMemoAt1500) {
  Settings settings;
  settings.SigIDChar = Flag("N");
  const std::string longSig(1300, 'a');
  EXPECT_EQ(ComposeActiveSig(longSig, settings, ActiveSigWriter::ChooseClick).bytes, std::string(1201, 'a') + "\r\n");
  const std::string longMemo(1600, 'm');
  EXPECT_EQ(ComposeClipText(longMemo, settings), std::string(1500, 'm') + "\r\n\r\n");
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
  const std::string clip = ComposeClipText(sig, settings);
  EXPECT_EQ(clip, "-- \r\n" + sig + "\r\n\r\n" + info);
}

}  // namespace
}  // namespace tessivo
