// An import reads its file in pieces as they come: wherever the pieces are
// cut (between a CR and its LF included), the quotes are those of the file
// read whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/fortune_format.h"

namespace tessivo::test {
namespace {

std::vector<std::string> TextsOf(const std::vector<FortuneQuote>& quotes) {
  std::vector<std::string> texts;
  for (const FortuneQuote& q : quotes) texts.push_back(q.Text);
  return texts;
}

TEST(FortuneReader, GivesTheSameQuotesWhereverTheFileIsCut) {
  struct Row {
    const char* Name;
    std::string File;
    std::vector<std::string> Quotes;
  };
  const std::vector<Row> rows = {
      {"crLf", "one\r\nline\r\n%\r\ntwo\r\n%\r\n", {"one\r\nline", "two"}},
      {"lf", "one\nline\n%\ntwo\n", {"one\r\nline", "two"}},
      {"loneCrInLfFile", "a\rb\n%\nc\n", {"a\rb", "c"}},
      {"crLfThenOneLf", "a\r\nb\r\n%\nc\n", {"a\r\r\nb\r", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    ASSERT_EQ(TextsOf(ParseFortuneFile(row.File)), row.Quotes);
    for (std::size_t cut = 0; cut <= row.File.size(); ++cut) {
      FortuneReader reader;
      reader.Feed(std::string_view(row.File).substr(0, cut));
      reader.Feed(std::string_view(row.File).substr(cut));
      EXPECT_EQ(TextsOf(reader.Finish()), row.Quotes) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace tessivo::test
