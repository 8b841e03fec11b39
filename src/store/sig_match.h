#pragma once
// The search of the Find dialog and of tessivo-cli: does a sig, as the user
// sees it, contain a piece of text? Both are taken by the display rule
// (DisplayUtf8: valid UTF-8 as it is, anything else as Windows-1252), so
// "Café" finds a sig stored in Windows-1252. Then it is a plain substring
// test on the UTF-8 bytes. Without case sensitivity only the letters a to z
// are folded to A to Z: no locale, no other letter (an accented small letter
// does not find its capital).
//
// The matcher is built once per search and then tested against every sig; it
// decodes and folds the search text once and folds the sig bytes on the fly.
// A sig is copied (decoded) only when it is not valid UTF-8 and the search
// text holds a letter beyond ASCII. It looks at 16 positions at a time for
// the first and the last byte of the search text together, and compares the
// rest only where both agree.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo {

// A search uses at most this many bytes of the search text.
inline constexpr std::size_t kMaxSearchBytes = 119;

class SigMatcher {
 public:
  // Uses the first kMaxSearchBytes bytes of searchText, never cutting a UTF-8
  // sequence in two.
  SigMatcher(std::string_view searchText, bool caseSensitive);

  // Whether text, decoded for display, contains the search text. An empty
  // search text matches nothing. Not for use by two threads at once.
  bool Matches(std::string_view text) const;

  // The search text as it is compared: cut, decoded, and folded when the
  // search ignores case.
  const std::string& Pattern() const { return pattern_; }

  // For a search over many sigs at once: texts holds their texts, each
  // followed by a NUL, and the search text holds no NUL. The offset of the
  // first place a sig may hold the search text, or npos when none can: for a
  // search text of ASCII alone where it stands (so the sig that holds that
  // offset matches); beyond ASCII the first byte of 0x80 or above, and the sig
  // that holds it is still to be tested with Matches.
  std::size_t FirstCandidate(std::string_view texts) const;
  bool CandidateIsMatch() const { return asciiPattern_; }

 private:
  // How a byte of the text is tested against one byte of the search text:
  // (byte | set) == value.
  struct Probe {
    unsigned Set = 0;
    unsigned Value = 0;
  };

  bool MatchesBytes(std::string_view text) const;
  // Where the search text first stands in the bytes of text, or npos.
  std::size_t Find(std::string_view text) const;
  bool SameFrom(std::string_view text, std::size_t from) const;

  std::string pattern_;  // cut, decoded, and folded when the search ignores case
  bool asciiPattern_ = true;
  mutable std::string decoded_;            // the last sig that needed decoding
  std::array<unsigned char, 256> fold_{};  // identity, or a..z to A..Z
  Probe first_;
  Probe last_;
};

}  // namespace tessivo
