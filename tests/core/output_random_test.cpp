// The random choice draws every record with the same chance.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "output/random_pick.h"

namespace tessivo {
namespace {

void Fill(SigList& sigs, std::initializer_list<const char*> texts) {
  for (const char* text : texts) InsertAfterCurrent(sigs, text);
}

TEST(RandomPick, ThreeSigsAreEachPickedAboutAThird) {
  SigList sigs;
  Fill(sigs, {"one", "two", "three"});
  PickGenerator generator(20261214);  // fixed: the figure below is the same on every run
  constexpr int kPicks = 30000;
  std::array<int, 3> seen{};
  for (int i = 0; i < kPicks; ++i) {
    const std::string text(MoveToRandomSig(sigs, generator)->Text);
    ASSERT_EQ(sigs.CurrentSig->Text, text);
    ++seen[text == "one" ? 0 : text == "two" ? 1 : 2];
  }
  double chiSquare = 0;
  for (int count : seen) {
    const double diff = count - kPicks / 3.0;
    chiSquare += diff * diff / (kPicks / 3.0);
  }
  // Two degrees of freedom: 13.8 is exceeded by chance once in a thousand.
  EXPECT_LT(chiSquare, 13.8) << seen[0] << " " << seen[1] << " " << seen[2];
}

TEST(RandomPick, OneSigIsAlwaysPicked) {
  SigList sigs;
  Fill(sigs, {"only"});
  PickGenerator generator = ClockSeededGenerator();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(MoveToRandomSig(sigs, generator), sigs.FirstSig.get());
}

TEST(RandomPick, DrawCoversTheWholeRangeAndNothingElse) {
  PickGenerator generator(7);
  std::set<std::int32_t> drawn;
  for (int i = 0; i < 2000; ++i) drawn.insert(DrawSigIndex(7, generator));
  EXPECT_EQ(drawn, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(RandomPick, SameSeedSamePicks) {
  SigList sigs;
  Fill(sigs, {"a", "b", "c", "d", "e"});
  PickGenerator first(99);
  PickGenerator second(99);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MoveToRandomSig(sigs, first), MoveToRandomSig(sigs, second));
}

}  // namespace
}  // namespace tessivo
