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
    out += view.buttonsEnabled[i] != view.menusEnabled[i] ? '*' : view.buttonsEnabled[i] ? '+' : '-';
  return out;
}

class Commands : public ::testing::Test {
 protected:
  // Loads a database with the given bytes as start-up does (nullptr: no database).
  void Start(const char* bytes, std::size_t size) {
    if (bytes == nullptr) return;
    state.settings.SigsDBFile = dir.file("db.sdb");
    test::WriteBytes(state.settings.SigsDBFile, std::string_view(bytes, size));
    state.sigs.SDBFile = state.settings.SigsDBFile;
    LoadSigs(state.sigs);
    SigDisplay(state);
  }
  test::TempDir dir;
  SharedState state;
};

struct DisplayRow {
  const char* name;
  std::string bytes;
  const char* memo;
  const char* pairs;
};

class SigDisplayTable : public Commands, public ::testing::WithParamInterface<DisplayRow> {};

TEST_P(SigDisplayTable, ShowsTheFirstSigAndSetsThePairs) {
  Start(GetParam().bytes.data(), GetParam().bytes.size());
  EXPECT_EQ(state.view.memoText, GetParam().memo);
  EXPECT_EQ(Pairs(state.view), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(States, SigDisplayTable,
                         ::testing::Values(DisplayRow{"several", "one\0two\0three\0"s, "one", "++--+++++"},
                                           DisplayRow{"one", "solo\0"s, "solo", "++----+++"},
                                           DisplayRow{"fileWithoutSigs", "", "No sigs", "++----+++"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Commands, SigDisplayWithNoRecordKeepsWhatItDoesNotTouch) {
  state.view.Disable(SigCommand::Random);
  SigDisplay(state);
  EXPECT_EQ(state.view.memoText, "No sigs");
  // Add on; Delete, Previous, Next, Last off; the rest as they were at creation.
  EXPECT_EQ(Pairs(state.view), "+-*---+*-");
}

struct NavRow {
  const char* name;
  const char* db;  // nullptr: no database loaded
  std::size_t size;
  std::vector<void (*)(SharedState&)> steps;
  const char* memo;
  const char* pairs;
};

class NavigationTable : public Commands, public ::testing::WithParamInterface<NavRow> {};

TEST_P(NavigationTable, MovesAndSetsThePairsOfTheRecordItArrivesAt) {
  Start(GetParam().db, GetParam().size);
  for (auto step : GetParam().steps) step(state);
  EXPECT_EQ(state.view.memoText, GetParam().memo);
  EXPECT_EQ(Pairs(state.view), GetParam().pairs);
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
    [](const auto& row) { return std::string(row.param.name); });

// A random pick is a move like any other: the navigation pairs follow the
// picked sig; the other pairs stay as they were.
TEST_F(Commands, RandomPickSetsTheNavigationPairsFromThePickedSig) {
  const struct {
    std::int32_t index;
    const char* memo;
    const char* pairs;
  } rows[] = {{0, "one", "++--++-++"}, {1, "two", "++++++-++"}, {2, "three", "++++---++"}};
  for (const auto& row : rows) {
    Start(kThree, sizeof kThree - 1);
    GoNext(state);
    state.view.Disable(SigCommand::Choose);
    state.newPickGenerator = [&row] {
      for (PickGenerator::result_type seed = 0;; ++seed) {
        PickGenerator generator(seed);
        if (DrawSigIndex(3, generator) == row.index) return PickGenerator(seed);
      }
    };
    state.settings.UseActive = Flag("-");
    PickRandomSig(state);
    EXPECT_EQ(state.view.memoText, row.memo);
    EXPECT_EQ(Pairs(state.view), row.pairs) << row.memo;
  }
}

// With NoRepeat the window deals the sigs as tessivo-cli random --no-repeat
// does: every sig once, then a new round.
TEST_F(Commands, RandomPickWithNoRepeatSendsEverySigOnceARound) {
  ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
  Start(kThree, sizeof kThree - 1);
  state.settings.UseActive = Flag("-");
  state.settings.NoRepeat = Flag("+");
  std::multiset<std::string> picked;
  for (int i = 0; i < 6; ++i) {
    PickRandomSig(state);
    picked.insert(state.view.memoText);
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
  ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
  Start(kThree, sizeof kThree - 1);
  state.settings.UseActive = Flag("-");
  state.settings.NoRepeat = Flag("+");
  const auto failingWrite = [](ChoiceRoute) { throw IOError(iocode::WriteFault, "active.sig"); };
  EXPECT_THROW(PickRandomSig(state, failingWrite), IOError);
  const std::string notSent = state.view.memoText;
  EXPECT_FALSE(SigRound(*state.sigs.SDBFile).AlreadySent(notSent));
  PickRandomSig(state, [](ChoiceRoute) {});
  EXPECT_TRUE(SigRound(*state.sigs.SDBFile).AlreadySent(state.view.memoText));
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace tessivo
