// What text may become a new sig: the window fits a text (leaving out what
// a sig cannot hold, and saying how much), the command line and the import
// refuse it whole. Either way no sig ends in half a line end or half a
// character.

#include <gtest/gtest.h>

#include <string>

#include "store/new_sig_text.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

const std::string kX1198(1198, 'x');

struct NewSigRow {
  const char* Name;
  std::string Typed;
  std::string Stored;  // what the window stores
  std::size_t Dropped;
  std::size_t Cut;
  SigRefusal Refusal;  // what the command line says
};

class NewSigText : public ::testing::TestWithParam<NewSigRow> {};

TEST_P(NewSigText, FitsForTheWindowAndIsCheckedForTheCommandLine) {
  const NewSigRow& row = GetParam();
  const FittedSigText fitted = FitNewSigText(row.Typed);
  EXPECT_EQ(fitted.Text, row.Stored);
  EXPECT_EQ(fitted.DroppedBytes, row.Dropped);
  EXPECT_EQ(fitted.CutBytes, row.Cut);
  EXPECT_EQ(fitted.Text.size() + fitted.DroppedBytes + fitted.CutBytes, row.Typed.size()) << "every byte told";
  EXPECT_LE(fitted.Text.size(), kMaxNewSigLength);
  EXPECT_EQ(CheckNewSigText(row.Typed), row.Refusal);
  EXPECT_EQ(CheckNewSigText(fitted.Text), SigRefusal::None) << "what the window stores, the command line takes";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewSigText,
    ::testing::Values(
        NewSigRow{"empty", "", "", 0, 0, SigRefusal::None},
        NewSigRow{"exactly1199Bytes", kX1198 + "y", kX1198 + "y", 0, 0, SigRefusal::None},
        NewSigRow{"oneByteOver", kX1198 + "yz", kX1198 + "y", 0, 1, SigRefusal::TooLong},
        NewSigRow{"crLfAtTheCutIsLeftOutWhole", kX1198 + "\r\ntail", kX1198, 0, 6, SigRefusal::TooLong},
        NewSigRow{"crLfEndingAtTheCutIsKept", std::string(1197, 'x') + "\r\ntail", std::string(1197, 'x') + "\r\n", 0,
                  4, SigRefusal::TooLong},
        NewSigRow{"utf8CharacterAtTheCutIsLeftOutWhole", kX1198 + "\xc3\xa9tail", kX1198, 0, 6, SigRefusal::TooLong},
        NewSigRow{"threeByteCharacterAtTheCut", std::string(1197, 'x') + "\xe2\x82\xac!", std::string(1197, 'x'), 0, 4,
                  SigRefusal::TooLong},
        NewSigRow{"windows1252TextIsCutAtTheLimit", kX1198 + "\xe9\xe9", kX1198 + "\xe9", 0, 1, SigRefusal::TooLong},
        NewSigRow{"nulLeftOut", "a\0b"s, "ab", 1, 0, SigRefusal::HoldsNul},
        NewSigRow{"ctrlZLeftOut",
                  "a\x1a"
                  "b",
                  "ab", 1, 0, SigRefusal::HoldsCtrlZ},
        NewSigRow{"leftOutBeforeTheCut", "\0\x1a"s + kX1198 + "yz", kX1198 + "y", 2, 1, SigRefusal::TooLong}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace tessivo
