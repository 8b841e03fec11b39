#include "store/sig_match.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/text_encoding.h"

namespace tessivo {
namespace {

// 16 bytes handled as one: the compiler maps it to the machine's vector
// registers (SSE2 on x86-64, NEON on ARM) or to plain words.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlockBytes = sizeof(Block);

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

Block Splat(unsigned char c) { return Block{} + c; }

Block Load(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlockBytes);
  return block;
}

// Whether any byte is 0x80 or above, 16 bytes at a time.
bool HasHighByte(std::string_view text) {
  std::size_t at = 0;
  Block any{};
  for (; at + kBlockBytes <= text.size(); at += kBlockBytes) any |= Load(text.data() + at);
  const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(any);
  bool high = ((words[0] | words[1]) & 0x8080808080808080u) != 0;
  for (; at < text.size(); ++at) high |= Byte(text[at]) >= 0x80;
  return high;
}

}  // namespace

SigMatcher::SigMatcher(std::string_view searchText, bool caseSensitive) {
  for (std::size_t c = 0; c < fold_.size(); ++c) {
    const bool small = !caseSensitive && c >= 'a' && c <= 'z';
    fold_[c] = static_cast<unsigned char>(small ? c - ('a' - 'A') : c);
  }
  pattern_ = DisplayUtf8(searchText.substr(0, CutLength(searchText, kMaxSearchBytes)));
  asciiPattern_ = std::all_of(pattern_.begin(), pattern_.end(), [](char c) { return Byte(c) < 0x80; });
  for (char& c : pattern_) c = static_cast<char>(fold_[Byte(c)]);
  if (pattern_.empty()) return;
  // A folded capital stands for both cases, and setting the 0x20 bit maps
  // exactly those two bytes, and no other, to the small letter.
  const auto probe = [caseSensitive](char c) {
    const unsigned char b = Byte(c);
    const bool letter = !caseSensitive && b >= 'A' && b <= 'Z';
    return Probe{letter ? unsigned{'a' - 'A'} : 0u, letter ? b | unsigned{'a' - 'A'} : b};
  };
  first_ = probe(pattern_.front());
  last_ = probe(pattern_.back());
}

// Whether the search text stands in text at from, given that its first and
// last bytes already do.
bool SigMatcher::SameFrom(std::string_view text, std::size_t from) const {
  for (std::size_t i = 1; i + 1 < pattern_.size(); ++i)
    if (fold_[Byte(text[from + i])] != Byte(pattern_[i])) return false;
  return true;
}

bool SigMatcher::Matches(std::string_view text) const {
  // Decoding keeps every byte below 0x80 and turns the others into bytes of
  // 0x80 and above, so a search text of ASCII alone is found in the stored
  // bytes exactly where it is found in the decoded text.
  if (asciiPattern_) return MatchesBytes(text);
  // Nor is a search text beyond ASCII found in a sig of ASCII alone, the
  // bulk of most collections, which so needs no look at its encoding.
  if (!HasHighByte(text)) return false;
  if (IsValidUtf8(text)) return MatchesBytes(text);
  decoded_ = DisplayUtf8(text);
  return MatchesBytes(decoded_);
}

bool SigMatcher::MatchesBytes(std::string_view text) const {
  if (pattern_.empty() || text.size() < pattern_.size()) return false;
  const std::size_t lastAt = pattern_.size() - 1;
  const std::size_t starts = text.size() - lastAt;  // the positions where the search text fits

  if (starts < kBlockBytes) {
    for (std::size_t start = 0; start < starts; ++start)
      if ((Byte(text[start]) | first_.set) == first_.value && (Byte(text[start + lastAt]) | last_.set) == last_.value &&
          SameFrom(text, start))
        return true;
    return false;
  }

  const Block firstSet = Splat(static_cast<unsigned char>(first_.set));
  const Block firstValue = Splat(static_cast<unsigned char>(first_.value));
  const Block lastSet = Splat(static_cast<unsigned char>(last_.set));
  const Block lastValue = Splat(static_cast<unsigned char>(last_.value));
  // Block by block; the last block is moved back to end at the last position,
  // so it may look again at positions already seen, which changes nothing.
  for (std::size_t start = 0;; start += kBlockBytes) {
    if (start + kBlockBytes > starts) start = starts - kBlockBytes;
    const auto hits = ((Load(text.data() + start) | firstSet) == firstValue) &
                      ((Load(text.data() + start + lastAt) | lastSet) == lastValue);
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(hits);
    for (std::size_t half = 0; half < words.size(); ++half) {
      // A hit is a lane of eight set bits; take them from the lowest.
      for (std::uint64_t bits = words[half]; bits != 0;) {
        const auto lane = static_cast<std::size_t>(std::countr_zero(bits)) / 8;
        if (SameFrom(text, start + half * 8 + lane)) return true;
        bits &= ~(std::uint64_t{0xFF} << (lane * 8));
      }
    }
    if (start + kBlockBytes == starts) return false;
  }
}

}  // namespace tessivo
