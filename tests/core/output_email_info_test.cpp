// The e-mail info reader every writer of a sent sig uses.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "output/email_info.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::TempDir;

// File holds the raw bytes as stored, Framed the same lines with CR LF after each one.
struct LineCase {
  const char* Name;
  std::string File;
  std::string Framed;
};

// Together 161 bytes. A cut at 160 would leave half a letter, so the whole letter goes and 159
// bytes remain.
const std::string kUtf8Line = std::string(159, 'a') + "\xc3\xa9";  // the 160th byte starts a two-byte letter
const std::string k1252Line = std::string(159, 'a') + "\xe9\xe9";  // not UTF-8: cut at the byte

// CR LF is one line end, while a CR or an LF alone is one too, so "\n\r" ends two lines. An end at
// the very end of the file opens no further line. Bytes past the 160th are skipped up to the next
// line end of either kind, and the following line is read as usual. Ctrl-Z ends the file, but text
// before it on the same line still becomes a line: "a\x1a\r\nb" gives "a\r\n".
const LineCase kLineCases[] = {
    {"empty", "", ""},
    {"last_line_without_end", "a", "a\r\n"},
    {"no_empty_line_after_final_end", "a\r\n", "a\r\n"},
    {"empty_line_kept", "a\r\n\r\n", "a\r\n\r\n"},
    {"lone_cr_ends_a_line", "a\rb", "a\r\nb\r\n"},
    {"lone_cr_then_crlf", "a\r\r\nb", "a\r\n\r\nb\r\n"},
    {"lone_lf_ends_a_line", "a\nb", "a\r\nb\r\n"},
    {"lf_then_cr_end_two_lines", "a\n\rb", "a\r\n\r\nb\r\n"},
    {"cr_lf_cr_lf_end_two_lines", "a\r\n\r\nb", "a\r\n\r\nb\r\n"},
    {"each_line_end_in_turn", "a\r\nb\rc\nd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
    {"only_lf", "\n", "\r\n"},
    {"only_cr", "\r", "\r\n"},
    {"long_line_rest_skipped_up_to_lone_lf", std::string(170, 'X') + "\nY", std::string(160, 'X') + "\r\nY\r\n"},
    {"ctrl_z_ends_the_file", std::string("a\x1a\r\nb"), "a\r\n"},
    {"ctrl_z_first",
     std::string("\x1a"
                 "abc"),
     ""},
    {"line_of_200", std::string(200, 'X') + "\r\nn", std::string(160, 'X') + "\r\nn\r\n"},
    {"line_of_exactly_160", std::string(160, 'X') + "\r\n", std::string(160, 'X') + "\r\n"},
    {"long_line_rest_skipped_up_to_lone_cr", std::string(170, 'X') + "\rY", std::string(160, 'X') + "\r\nY\r\n"},
    {"utf8_letter_not_split", kUtf8Line + "\r\n", std::string(159, 'a') + "\r\n"},
    {"other_bytes_cut_at_160", k1252Line, std::string(159, 'a') + "\xe9\r\n"},
};

class EmailInfoLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(EmailInfoLines, FramesEachLine) {
  // The text already there must survive, since the function appends to its argument and does not
  // replace it.
  std::string out = "kept:";
  AppendEmailInfoLines(out, GetParam().File);
  EXPECT_EQ(out, "kept:" + GetParam().Framed);
}

// The row name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, each name once.
INSTANTIATE_TEST_SUITE_P(Table, EmailInfoLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// nullopt means there is no file to use, which differs from the empty string an empty file gives.
TEST(ReadEmailInfoLines, FilesThatDoNotOpenGiveNothing) {
  TempDir dir;
  EXPECT_EQ(ReadEmailInfoLines(""), std::nullopt);
  EXPECT_EQ(ReadEmailInfoLines(dir.file("missing.txt")), std::nullopt);
  EXPECT_EQ(ReadEmailInfoLines(dir.path()), std::nullopt) << "a folder is not an e-mail info file";
}

TEST(ReadEmailInfoLines, ReadsAndFramesAnExistingFile) {
  TempDir dir;
  test::WriteBytes(dir.file("info"), "Jo\r\nmail");
  EXPECT_EQ(ReadEmailInfoLines(dir.file("info")), "Jo\r\nmail\r\n");
  test::WriteBytes(dir.file("empty"), "");
  EXPECT_EQ(ReadEmailInfoLines(dir.file("empty")), "");
}

// A missing file lets a sig go out without its info lines, whereas a failed read must stop the
// write, so the two may not look the same to the caller.
TEST(ReadEmailInfoLines, AFailedReadIsAnIOErrorNotAMissingFile) {
  // The process's own memory opens, but reading at offset 0 fails.
  EXPECT_THROW(ReadEmailInfoLines("/proc/self/mem"), IOError);
}

// A FIFO would make the choice wait for a writer, a device never ends.
TEST(ReadEmailInfoLines, AFifoOrADeviceIsAnErrorNotAWait) {
  TempDir dir;
  const std::string fifo = dir.file("info.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both paths have to give the same code. A failure is added without leaving the loop, so the
  // device is tried even if the FIFO was wrongly accepted.
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    try {
      ReadEmailInfoLines(path);
      ADD_FAILURE() << path;
    } catch (const IOError& e) {
      EXPECT_EQ(e.code(), iocode::NotRegularFile) << path;
    }
  }
}

}  // namespace
}  // namespace tessivo
