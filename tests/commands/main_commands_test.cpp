// SigDisplay and the four navigation commands: which sig is shown and which
// command pairs are enabled afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/main_commands.h"
#include "core/send_sig.h"
#include "output/random_pick.h"
#include "output/sig_round.h"
#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// The pairs as a compact string: "+" enabled, "-" disabled, "*" when button
// and menu item disagree, in the order Add Delete First Previous Next Last
// Choose CopyToClip Random.
std::string Pairs(const MainView& view) {
  std::string out;
  for (std::size_t i = 0; i < kSigCommandCount; ++i)
    out += view.ButtonsEnabled[i] != view.MenusEnabled[i] ? '*' : view.ButtonsEnabled[i] ? '+' : '-';
  return out;
}

class Commands : public ::testing::Test {
 protected:
  // Loads a database with the given bytes as start-up does (nullptr: no database).
  void Start(const char* bytes, std::size_t size) {
    if (bytes == nullptr) return;
    state_.Settings.SigsDBFile = dir_.file("db.sdb");
    test::WriteBytes(state_.Settings.SigsDBFile, std::string_view(bytes, size));
    state_.Sigs.SDBFile = state_.Settings.SigsDBFile;
    LoadSigs(state_.Sigs);
    SigDisplay(state_);
  }
  test::TempDir dir_;
  SharedState state_;
};

struct DisplayRow {
  const char* Name;
  std::string Bytes;
  const char* Memo;
  const char* Pairs;
};

class SigDisplayTable : public Commands, public ::testing::WithParamInterface<DisplayRow> {};

TEST_P(SigDisplayTable, ShowsTheFirstSigAndSetsThePairs) {
  Start(GetParam().Bytes.data(), GetParam().Bytes.size());
  EXPECT_EQ(state_.View.MemoText, GetParam().Memo);
  EXPECT_EQ(Pairs(state_.View), GetParam().Pairs);
}

INSTANTIATE_TEST_SUITE_P(States, SigDisplayTable,
                         ::testing::Values(DisplayRow{"several", "one\0two\0three\0"s, "one", "++--+++++"},
                                           DisplayRow{"one", "solo\0"s, "solo", "++----+++"},
                                           DisplayRow{"fileWithoutSigs", "", "No sigs", "++----+++"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(Commands, SigDisplayWithNoRecordKeepsWhatItDoesNotTouch) {
  state_.View.Disable(SigCommand::Random);
  SigDisplay(state_);
  EXPECT_EQ(state_.View.MemoText, "No sigs");
  // Add on; Delete, Previous, Next, Last off; the rest as they were at creation.
  EXPECT_EQ(Pairs(state_.View), "+-*---+*-");
}

struct NavRow {
  const char* Name;
  const char* Db;  // nullptr: no database loaded
  std::size_t Size;
  std::vector<void (*)(SharedState&)> Steps;
  const char* Memo;
  const char* Pairs;
};

class NavigationTable : public Commands, public ::testing::WithParamInterface<NavRow> {};

TEST_P(NavigationTable, MovesAndSetsThePairsOfTheRecordItArrivesAt) {
  Start(GetParam().Db, GetParam().Size);
  for (auto step : GetParam().Steps) step(state_);
  EXPECT_EQ(state_.View.MemoText, GetParam().Memo);
  EXPECT_EQ(Pairs(state_.View), GetParam().Pairs);
}

const char kThree[] = "one\0two\0three\0";
const char kOne[] = "solo\0";

INSTANTIATE_TEST_SUITE_P(
    Sequences, NavigationTable,
    ::testing::Values(
        NavRow{"nextShowsSecond", kThree, sizeof kThree - 1, {GoNext}, "two", "+++++++++"},
        NavRow{"nextToThird", kThree, sizeof kThree - 1, {GoNext, GoNext}, "three", "++++--+++"},
        NavRow{"nextPastEnd", kThree, sizeof kThree - 1, {GoNext, GoNext, GoNext}, "three", "++++--+++"},
        NavRow{"previousFromThird", kThree, sizeof kThree - 1, {GoNext, GoNext, GoPrevious}, "two", "+++++++++"},
        NavRow{"firstFromSecond", kThree, sizeof kThree - 1, {GoNext, GoNext, GoPrevious, GoFirst}, "one", "++--+++++"},
        NavRow{"lastFromFirst", kThree, sizeof kThree - 1, {GoLast}, "three", "++++--+++"},
        NavRow{"previousAtFirst", kThree, sizeof kThree - 1, {GoPrevious}, "one", "++--+++++"},
        NavRow{"oneSigFirst", kOne, sizeof kOne - 1, {GoFirst}, "solo", "++----+++"},
        NavRow{"oneSigLast", kOne, sizeof kOne - 1, {GoLast}, "solo", "++----+++"},
        NavRow{"oneSigPreviousNext", kOne, sizeof kOne - 1, {GoPrevious, GoNext}, "solo", "++----+++"},
        NavRow{"emptyFileEveryCommand", "", 0, {GoFirst, GoPrevious, GoNext, GoLast}, "No sigs", "++----+++"},
        NavRow{"noListFirstPreviousNext", nullptr, 0, {GoFirst, GoPrevious, GoNext}, "", "******+**"},
        NavRow{"noListLast", nullptr, 0, {GoLast}, "", "****--+**"}),
    [](const auto& row) { return std::string(row.param.Name); });

// A random pick is a move like any other: the navigation pairs follow the
// picked sig; the other pairs stay as they were.
TEST_F(Commands, RandomPickSetsTheNavigationPairsFromThePickedSig) {
  const struct {
    std::int32_t Index;
    const char* Memo;
    const char* Pairs;
  } rows[] = {{0, "one", "++--++-++"}, {1, "two", "++++++-++"}, {2, "three", "++++---++"}};
  for (const auto& row : rows) {
    Start(kThree, sizeof kThree - 1);
    GoNext(state_);
    state_.View.Disable(SigCommand::Choose);
    state_.NewPickGenerator = [&row] {
      for (PickGenerator::result_type seed = 0;; ++seed) {
        PickGenerator generator(seed);
        if (DrawSigIndex(3, generator) == row.Index) return PickGenerator(seed);
      }
    };
    state_.Settings.UseActive = Flag("-");
    PickRandomSig(state_);
    EXPECT_EQ(state_.View.MemoText, row.Memo);
    EXPECT_EQ(Pairs(state_.View), row.Pairs) << row.Memo;
  }
}

// With NoRepeat the window deals the sigs as tessivo-cli random --no-repeat
// does: every sig once, then a new round.
TEST_F(Commands, RandomPickWithNoRepeatSendsEverySigOnceARound) {
  ::setenv("XDG_STATE_HOME", dir_.file("state").c_str(), 1);
  Start(kThree, sizeof kThree - 1);
  state_.Settings.UseActive = Flag("-");
  state_.Settings.NoRepeat = Flag("+");
  std::multiset<std::string> picked;
  for (int i = 0; i < 6; ++i) {
    PickRandomSig(state_);
    picked.insert(state_.View.MemoText);
    if (i == 2) {
      EXPECT_EQ(picked, (std::multiset<std::string>{"one", "two", "three"}));
      picked.clear();
    }
  }
  EXPECT_EQ(picked, (std::multiset<std::string>{"one", "two", "three"}));
  ::unsetenv("XDG_STATE_HOME");
}

// A sig counts as sent only once it was handed on: one whose write failed
// stays in the round, as with tessivo-cli random --no-repeat.
TEST_F(Commands, RandomPickCountsASigAsSentOnlyOnceItWasHandedOn) {
  ::setenv("XDG_STATE_HOME", dir_.file("state").c_str(), 1);
  Start(kThree, sizeof kThree - 1);
  state_.Settings.UseActive = Flag("-");
  state_.Settings.NoRepeat = Flag("+");
  const auto failingWrite = [](ChoiceRoute) { throw IOError(iocode::WriteFault, "active.sig"); };
  EXPECT_THROW(PickRandomSig(state_, failingWrite), IOError);
  const std::string notSent = state_.View.MemoText;
  EXPECT_FALSE(SigRound(*state_.Sigs.SDBFile).AlreadySent(notSent));
  PickRandomSig(state_, [](ChoiceRoute) {});
  EXPECT_TRUE(SigRound(*state_.Sigs.SDBFile).AlreadySent(state_.View.MemoText));
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace tessivo
