// random --no-repeat: every sig once before any comes again, while sigs are
// added and deleted between the picks.

#include <algorithm>
#include <map>
#include <set>

#include "cli_fixture.h"

namespace tessivo::test {
namespace {

// Runs the command-line program many times over and checks which sigs its non-repeating random
// picks give. One helper cuts the sig out of a pick's output, another reads the collection back
// through list, and the tests compare what was sent with what should be left to send. A pick
// depends on the picks before it, so the order of picks, additions and deletions is itself part of
// each check.
class CliRound : public CliTest {
 protected:
  // The INI file turns off both the "-- " line and the e-mail info, and each sig is a single line,
  // so the first line of a pick's output is the whole sig.
  void SetUp() override {
    WriteIni("N", "-");
    std::string bytes;
    for (int i = 1; i <= 30; ++i) AppendSigsDBRecord(bytes, "sig " + std::to_string(i));
    WriteBytes(db_, bytes);
  }
  std::string Pick() const {
    CliResult r = Run({"random", "--no-repeat"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    return r.Out.substr(0, r.Out.find('\n'));
  }
  // Each sig's text and its number, as list prints them.
  std::map<std::string, std::string> Numbers() const {
    // The text is the key, so copies of one text would share an entry: the lookups need a
    // collection of distinct sigs.
    std::map<std::string, std::string> numbers;
    CliResult r = Run({"list"});
    for (std::size_t at = 0; at < r.Out.size();) {
      const std::size_t end = r.Out.find('\n', at);
      const std::string line = r.Out.substr(at, end - at);
      numbers[line.substr(line.find('\t') + 1)] = line.substr(0, line.find('\t'));
      at = end + 1;
    }
    return numbers;
  }
  std::set<std::string> Collection() const {
    std::set<std::string> texts;
    for (const auto& [text, number] : Numbers()) texts.insert(text);
    return texts;
  }
};

TEST_F(CliRound, SendsEverySigOnceThroughAdditionsAndDeletionsThenBeginsAgain) {
  std::set<std::string> sent;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(sent.insert(Pick()).second) << "sent twice in one round";

  for (const char* added : {"new 1", "new 2", "new 3"}) ASSERT_EQ(Run({"add", added}).Status, 0);
  // Two sigs already sent and two not yet sent leave the collection.
  const std::set<std::string> before = Collection();
  std::vector<std::string> doomed{*sent.begin(), *sent.rbegin()};
  for (const std::string& text : before) {
    // The added sigs are spared, so all three are still there and must turn up before the round
    // ends.
    if (doomed.size() < 4 && !sent.contains(text) && !text.starts_with("new")) doomed.push_back(text);
  }
  // The list is read again before each delete, so a number never dates from before an earlier one.
  for (const std::string& text : doomed) ASSERT_EQ(Run({"delete", Numbers().at(text)}).Status, 0) << text;
  const std::set<std::string> now = Collection();
  ASSERT_EQ(now.size(), 30u + 3u - 4u);

  // 30 + 3 - 4 leaves 29 sigs, 8 of them already sent, so exactly 21 more picks must finish the
  // round.
  std::set<std::string> unsent;
  std::ranges::set_difference(now, sent, std::inserter(unsent, unsent.end()));
  ASSERT_EQ(unsent.size(), now.size() - 8u);  // the ten sent, less the two deleted
  std::set<std::string> rest;
  for (std::size_t i = 0; i < unsent.size(); ++i) {
    const std::string picked = Pick();
    EXPECT_TRUE(unsent.contains(picked)) << picked << " came again, or was deleted, before the round ended";
    EXPECT_TRUE(rest.insert(picked).second) << picked << " sent twice";
  }
  EXPECT_EQ(rest, unsent);
  EXPECT_TRUE(now.contains(Pick())) << "a new round begins with any sig of the collection";
}

TEST_F(CliRound, CopiesOfOneTextAreEachSentOnce) {
  WriteSigs({"same", "same", "other"});
  std::map<std::string, int> sent;
  for (int i = 0; i < 3; ++i) ++sent[Pick()];
  EXPECT_EQ(sent, (std::map<std::string, int>{{"same", 2}, {"other", 1}}));
}

}  // namespace
}  // namespace tessivo::test
