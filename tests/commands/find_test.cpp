// Find first and Find next on the shared state, and the match test they use.
// Every press is checked for the sig it shows, for CurrentSig naming the sig
// shown, and for leaving every command state as it found it.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/find_commands.h"
#include "core/main_commands.h"
#include "platform/text_encoding.h"
#include "store/sig_match.h"
#include "store/sig_search.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

struct Press {
  bool (*Command)(SharedState&, std::string_view, bool);
  std::string Text;
  bool CaseSensitive;
  bool Found;
  std::string Memo;  // what the memo shows afterwards
};

struct FindRow {
  const char* Name;
  std::optional<std::string> Db;  // nothing: no list loaded
  std::vector<void (*)(SharedState&)> Before;
  std::vector<Press> Presses;
};

void PrintTo(const FindRow& row, std::ostream* out) { *out << row.Name; }

class FindTable : public ::testing::TestWithParam<FindRow> {
 protected:
  void Start(const FindRow& row) {
    if (!row.Db) return;
    state_.Settings.SigsDBFile = dir_.file("db.sdb");
    test::WriteBytes(state_.Settings.SigsDBFile, *row.Db);
    state_.Sigs.SDBFile = state_.Settings.SigsDBFile;
    LoadSigs(state_.Sigs);
    SigDisplay(state_);
    for (auto step : row.Before) step(state_);
  }
  test::TempDir dir_;
  SharedState state_;
};

TEST_P(FindTable, ShowsTheFirstMatchFromItsStartAndChangesNothingElse) {
  Start(GetParam());
  int number = 0;
  for (const Press& press : GetParam().Presses) {
    SCOPED_TRACE("press " + std::to_string(++number) + " '" + press.Text + "'");
    const TSigRecord* currentBefore = state_.Sigs.CurrentSig;
    const MainView viewBefore = state_.View;
    EXPECT_EQ(press.Command(state_, press.Text, press.CaseSensitive), press.Found);
    EXPECT_EQ(state_.View.MemoText, press.Memo);
    if (!press.Found) {
      EXPECT_EQ(state_.Sigs.CurrentSig, currentBefore);
    }
    if (state_.Sigs.CurrentSig != nullptr) {
      EXPECT_EQ(state_.Sigs.CurrentSig->Text, state_.View.MemoText);
    }
    EXPECT_EQ(state_.View.ButtonsEnabled, viewBefore.ButtonsEnabled);
    EXPECT_EQ(state_.View.MenusEnabled, viewBefore.MenusEnabled);
  }
}

const std::string kGreek = "alpha\0Beta\0gamma beta\0"s;
const std::string kLong150 = std::string(119, 'q') + std::string(31, 'z');
// 118 letters and a two-byte letter: the first 119 bytes would end inside it.
const std::string kUtf8Over119 = std::string(118, 'q') + "\xc3\xa9"s;

INSTANTIATE_TEST_SUITE_P(
    Searches, FindTable,
    ::testing::Values(
        FindRow{"ignoringCaseFirstNextThenStartsOver",
                kGreek,
                {},
                {{FindFirst, "beta", false, true, "Beta"},
                 {FindNext, "beta", false, true, "gamma beta"},
                 {FindNext, "beta", false, true, "Beta"}}},
        FindRow{"caseSensitive", kGreek, {}, {{FindFirst, "beta", true, true, "gamma beta"}}},
        FindRow{"oneSig", "one beta\0"s, {}, {{FindFirst, "beta", false, true, "one beta"}}},
        FindRow{"secondOfThreeIsCurrent", "one\0two\0three\0"s, {GoNext}, {{FindNext, "ee", true, true, "three"}}},
        FindRow{"onlyTheLastMatches", "one\0two\0three\0"s, {}, {{FindFirst, "hre", true, true, "three"}}},
        FindRow{"noWrapWithinOnePressAndAFailKeepsCurrent",
                "one x\0two\0three\0"s,
                {GoNext},
                {{FindNext, "x", true, false, "two"}, {FindNext, "x", true, false, "two"}}},
        FindRow{
            "emptyText", kGreek, {}, {{FindFirst, "", false, false, "alpha"}, {FindNext, "", true, false, "alpha"}}},
        FindRow{"textLongerThanEverySig", kGreek, {}, {{FindFirst, "gamma beta!", false, false, "alpha"}}},
        FindRow{"searchTextCutTo119Bytes",
                "x\0"s + std::string(119, 'q') + "\0"s,
                {},
                {{FindFirst, kLong150, true, true, std::string(119, 'q')}}},
        FindRow{"cutNeverSplitsAUtf8Letter",
                "x\0"s + std::string(118, 'q') + "!\0"s,
                {},
                {{FindFirst, kUtf8Over119, true, true, std::string(118, 'q') + "!"}}},
        FindRow{"smallLetterFindsItsCapital", "x\0HELLO\0"s, {}, {{FindFirst, "e", false, true, "HELLO"}}},
        FindRow{"bothEndsOfTheAlphabetFold",
                "x\0Zebra Aardvark\0zoo\0"s,
                {},
                {{FindFirst, "zebra aARDVARK", false, true, "Zebra Aardvark"}, {FindFirst, "ZOO", false, true, "zoo"}}},
        FindRow{"accentedSmallLetterMissesItsCapitalInUtf8",
                "CAF\xc3\x89\0"s,
                {},
                {{FindFirst, "caf\xc3\xa9", false, false, "CAF\xc3\x89"},
                 {FindFirst, "caf\xc3\x89", false, true, "CAF\xc3\x89"}}},
        FindRow{"accentedSmallLetterMissesItsCapitalInWindows1252",
                "CAF\xc9\0"s,
                {},
                {{FindFirst, "caf\xe9", false, false, "CAF\xc9"}, {FindFirst, "caf\xc9", false, true, "CAF\xc9"}}},
        FindRow{"typedTextFindsAWindows1252SigAsShown",
                "Cafe\0Caf\xe9 cr\xe8me\0"s,
                {},
                {{FindFirst, "caf\xc3\xa9", false, true, "Caf\xe9 cr\xe8me"},
                 {FindFirst, "\xc3\xa9 CR\xc3\xa8", false, true, "Caf\xe9 cr\xe8me"},
                 {FindFirst, "caf\xc3\x89", false, false, "Caf\xe9 cr\xe8me"}}},
        FindRow{"fileWithoutSigs",
                ""s,
                {},
                {{FindFirst, "No sigs", false, false, "No sigs"}, {FindNext, "No", false, false, "No sigs"}}},
        FindRow{
            "noListLoaded", std::nullopt, {}, {{FindFirst, "a", false, false, ""}, {FindNext, "a", false, false, ""}}},
        FindRow{"hitOnTheLastSigKeepsTheNavigationStates",
                "one\0two\0three\0"s,
                {},
                {{FindFirst, "three", true, true, "three"}, {FindNext, "o", true, true, "one"}}}),
    [](const auto& row) { return std::string(row.param.Name); });

// The block-wise search against the plain definition, on texts of few distinct
// letters so that near-misses and overlapping repeats are common. The bytes
// C3 and A9 make some texts valid UTF-8 ("\xc3\xa9" is an e acute) and leave
// others to be read as Windows-1252.
TEST(SigMatcher, AgreesWithPlainSubstringSearchOnDecodedFoldedCopies) {
  const auto fold = [](std::string s) {
    s = DisplayUtf8(s);
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  std::mt19937 random(7);
  const std::string letters = "abAB\xe9\xc9\xc3\xa9 ";
  const auto text = [&](std::size_t maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& c : s) c = letters[random() % letters.size()];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string sig = text(40);
    const std::string search = text(5);
    const bool caseSensitive = round % 2 == 0;
    const bool expected =
        !search.empty() && (caseSensitive ? DisplayUtf8(sig).find(DisplayUtf8(search)) != std::string::npos
                                          : fold(sig).find(fold(search)) != std::string::npos);
    ASSERT_EQ(SigMatcher(search, caseSensitive).Matches(sig), expected)
        << "sig '" << sig << "' search '" << search << "' caseSensitive " << caseSensitive;
  }
}

// The search over the list, which looks at runs of loaded texts as one piece
// of bytes, against the plain definition tested sig by sig. The collection
// puts the hard places side by side: a search text across the NUL between two
// sigs, a text of 1201 bytes and its continuation without a NUL between,
// Windows-1252 sigs and UTF-8 bytes inside a sig that is not UTF-8, sigs the
// user added or deleted in the middle of the loaded ones, bytes after a Ctrl-Z,
// and far more bytes than one run holds, of few letters so that near-misses
// are common. Every search starts from each of the first records and from
// records spread over the rest, so that runs start at many places.
struct ListSearchRow {
  const char* Name;
  std::string Text;
  bool CaseSensitive;
};

void PrintTo(const ListSearchRow& row, std::ostream* out) { *out << row.Name; }

class ListSearchTable : public ::testing::TestWithParam<ListSearchRow> {
 protected:
  static void SetUpTestSuite() {
    std::mt19937 random(11);
    const std::string letters = "abzAZ\xe9\xc3\xa9 ";
    std::string bytes = "first zq\0xab\0cdx\0Caf\xe9 cr\xe8me\0\xc3\xa9\xff\0caf\xc3\xa9\0"s;
    bytes += std::string(1200, 'y') + "zq" + std::string(50, 'y') + "\0"s;  // split after 1201 bytes, inside "zq"
    for (int i = 0; i < 800; ++i) {
      std::string sig(random() % 300, ' ');
      for (char& c : sig) c = letters[random() % letters.size()];
      bytes += sig + "\0"s;
      if (i % 97 == 0) bytes += "needle \xc3\xa9t\xc3\xa9\0"s;
      if (i == 400) bytes += "the deleted needle\0"s;
    }
    bytes +=
        "last ZQ\0\x1a"
        "zq after the end mark\0"s;
    dir = new test::TempDir;
    test::WriteBytes(dir->file("db.sdb"), bytes);
    sigs = new SigList;
    sigs->SDBFile = dir->file("db.sdb");
    LoadSigs(*sigs);
    // An added sig in the middle of the loaded ones, and a gap where one was deleted.
    sigs->CurrentSig = sigs->FirstSig->Next->Next.get();
    InsertAfterCurrent(*sigs, "added needle \xc3\xa9t\xc3\xa9 zq");
    while (sigs->CurrentSig->Text != "the deleted needle") sigs->CurrentSig = sigs->CurrentSig->Next.get();
    DeleteCurrent(*sigs);
  }
  static void TearDownTestSuite() {
    FreeSigs(*sigs);
    delete sigs;
    delete dir;
  }
  static bool Shows(std::string_view sig, const ListSearchRow& row) {
    const auto shown = [&row](std::string_view text) {
      std::string s = DisplayUtf8(text);
      if (!row.CaseSensitive)
        for (char& c : s)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return s;
    };
    return !row.Text.empty() && shown(sig).find(shown(row.Text)) != std::string::npos;
  }
  static inline test::TempDir* dir = nullptr;
  static inline SigList* sigs = nullptr;
};

TEST_P(ListSearchTable, FindsWhatTheSigBySigSearchFinds) {
  const ListSearchRow& row = GetParam();
  std::vector<TSigRecord*> records;
  for (TSigRecord* r = sigs->FirstSig.get(); r != nullptr; r = r->Next.get()) records.push_back(r);
  ASSERT_GT(records.size(), 800u);
  const SigMatcher matcher(row.Text, row.CaseSensitive);
  TSigRecord* expected = nullptr;  // the first match from the start on, walking backwards
  int found = 0;
  for (std::size_t start = records.size(); start-- > 0;) {
    if (Shows(records[start]->Text, row)) {
      expected = records[start];
      ++found;
    }
    if (start < 20 || start % 7 == 0 || start + 3 > records.size()) {
      ASSERT_EQ(FirstMatchingSig(*sigs, records[start], matcher), expected) << "from record " << start;
    }
  }
  RecordProperty("sigs found", found);
}

INSTANTIATE_TEST_SUITE_P(TrickyPlaces, ListSearchTable,
                         ::testing::Values(ListSearchRow{"acrossTheNulBetweenTwoSigs", "abcd", true},
                                           ListSearchRow{"endOfOneSigAndStartOfTheNext", "bcd", false},
                                           ListSearchRow{"acrossTheSplitAfter1201Bytes", "zq", false},
                                           ListSearchRow{"capitalsOnly", "ZQ", true},
                                           ListSearchRow{"firstAndLastLetterInBothCases", "za", false},
                                           ListSearchRow{"oneByte", "Z", true},
                                           ListSearchRow{"asciiInAWindows1252Sig", "caf", false},
                                           ListSearchRow{"utf8TextFindsWindows1252Sig", "caf\xc3\xa9", false},
                                           ListSearchRow{"typedWindows1252", "\xe9", true},
                                           ListSearchRow{"utf8BytesOfASigThatIsNotUtf8", "\xc3\xa9\xc3\xbf", true},
                                           ListSearchRow{"beyondAsciiAmongNearMisses", "a\xc3\xa9 ", false},
                                           ListSearchRow{"beyondAsciiInTheAddedSig", "needle \xc3\xa9t\xc3\xa9", true},
                                           ListSearchRow{"longerThanABlock", "needle \xc3\xa9t\xc3\xa9 zq", false},
                                           ListSearchRow{"onlyInTheDeletedSig", "deleted", true},
                                           ListSearchRow{"neverThere", "quokka", false},
                                           ListSearchRow{"empty", "", false}),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace tessivo
