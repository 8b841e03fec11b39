#pragma once
// The search of the Find dialog and of tessivo-cli: does a sig contain a piece
// of text? A plain substring test on bytes. Without case sensitivity only the
// letters a to z are folded to A to Z: no locale, no other letter (an accented
// small letter does not find its capital, in UTF-8 or in Windows-1252).
//
// The matcher is built once per search and then tested against every sig; it
// folds the search text once and the sig bytes on the fly, so no sig is ever
// copied. It looks at 16 positions at a time for the first and the last byte
// of the search text together, and compares the rest only where both agree.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo {

// The search text is read into a buffer of 120 bytes with its terminating NUL.
inline constexpr std::size_t kMaxSearchBytes = 119;

class SigMatcher {
 public:
  // Uses the first kMaxSearchBytes bytes of searchText, never cutting a UTF-8
  // sequence in two.
  SigMatcher(std::string_view searchText, bool caseSensitive);

  // Whether text contains the search text. An empty search text matches nothing.
  bool Matches(std::string_view text) const;

  // The search text as used: cut, and folded when the search ignores case.
  const std::string& Pattern() const { return pattern_; }

 private:
  // How a byte of the text is tested against one byte of the search text:
  // (byte | set) == value.
  struct Probe {
    unsigned set = 0;
    unsigned value = 0;
  };

  bool SameFrom(std::string_view text, std::size_t from) const;

  std::string pattern_;
  std::array<unsigned char, 256> fold_{};  // identity, or a..z to A..Z
  Probe first_;
  Probe last_;
};

}  // namespace tessivo
