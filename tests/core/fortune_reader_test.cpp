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
  for (const FortuneQuote& q : quotes) texts.push_back(q.text);
  return texts;
}

TEST(FortuneReader, GivesTheSameQuotesWhereverTheFileIsCut) {
  struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> quotes;
  };
  const std::vector<Row> rows = {
      {"crLf", "one\r\nline\r\n%\r\ntwo\r\n%\r\n", {"one\r\nline", "two"}},
      {"lf", "one\nline\n%\ntwo\n", {"one\r\nline", "two"}},
      {"loneCrInLfFile", "a\rb\n%\nc\n", {"a\rb", "c"}},
      {"crLfThenOneLf", "a\r\nb\r\n%\nc\n", {"a\r\r\nb\r", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(TextsOf(ParseFortuneFile(row.file)), row.quotes);
    for (std::size_t cut = 0; cut <= row.file.size(); ++cut) {
      FortuneReader reader;
      reader.Feed(std::string_view(row.file).substr(0, cut));
      reader.Feed(std::string_view(row.file).substr(cut));
      EXPECT_EQ(TextsOf(reader.Finish()), row.quotes) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace tessivo::test
