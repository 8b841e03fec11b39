#include "store/sig_match.h"

#include "platform/text_encoding.h"

namespace tessivo {
namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

SigMatcher::SigMatcher(std::string_view searchText, bool caseSensitive) {
  for (std::size_t c = 0; c < fold_.size(); ++c) {
    const bool small = !caseSensitive && c >= 'a' && c <= 'z';
    fold_[c] = static_cast<unsigned char>(small ? c - ('a' - 'A') : c);
  }
  pattern_ = searchText.substr(0, CutLength(searchText, kMaxSearchBytes));
  for (char& c : pattern_) c = static_cast<char>(fold_[Byte(c)]);

  // Horspool's shifts, on the folded pattern and then for every byte through
  // the fold, so that the search loop needs no fold to move on.
  const std::size_t length = pattern_.size();
  std::array<unsigned char, 256> folded{};
  folded.fill(static_cast<unsigned char>(length));
  for (std::size_t i = 0; i + 1 < length; ++i) folded[Byte(pattern_[i])] = static_cast<unsigned char>(length - 1 - i);
  for (std::size_t c = 0; c < shift_.size(); ++c) shift_[c] = folded[fold_[c]];
}

bool SigMatcher::Matches(std::string_view text) const {
  const std::size_t length = pattern_.size();
  if (length == 0 || text.size() < length) return false;
  const unsigned char last = Byte(pattern_[length - 1]);
  for (std::size_t start = 0; start + length <= text.size();) {
    const unsigned char end = Byte(text[start + length - 1]);
    if (fold_[end] == last) {
      std::size_t i = 0;
      while (i + 1 < length && fold_[Byte(text[start + i])] == Byte(pattern_[i])) ++i;
      if (i + 1 == length) return true;
    }
    start += shift_[end];
  }
  return false;
}

}  // namespace tessivo
