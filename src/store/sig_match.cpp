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
using Mask = signed char __attribute__((vector_size(16)));  // a comparison's answer: 0 or -1 in each lane
constexpr std::size_t kBlockBytes = sizeof(Block);

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

Block Splat(unsigned char c) { return Block{} + c; }

Block Load(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlockBytes);
  return block;
}

template <typename Vector>
bool None(Vector bits) {
  const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(bits);
  return (words[0] | words[1]) == 0;
}

bool AnyHigh(Block bytes) { return !None(bytes & Splat(0x80)); }

// Whether any byte is 0x80 or above, 16 bytes at a time.
bool HasHighByte(std::string_view text) {
  std::size_t at = 0;
  Block any{};
  for (; at + kBlockBytes <= text.size(); at += kBlockBytes) any |= Load(text.data() + at);
  bool high = AnyHigh(any);
  for (; at < text.size(); ++at) high |= Byte(text[at]) >= 0x80;
  return high;
}

// The offset of the first byte of 0x80 or above, or npos: 64 bytes tested at
// once, and the byte itself looked for only in the 64 that hold one.
std::size_t FirstHighByte(std::string_view text) {
  std::size_t at = 0;
  for (; at + 4 * kBlockBytes <= text.size(); at += 4 * kBlockBytes) {
    const char* p = text.data() + at;
    if (AnyHigh(Load(p) | Load(p + kBlockBytes) | Load(p + 2 * kBlockBytes) | Load(p + 3 * kBlockBytes))) break;
  }
  for (; at < text.size(); ++at)
    if (Byte(text[at]) >= 0x80) return at;
  return std::string_view::npos;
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

bool SigMatcher::MatchesBytes(std::string_view text) const { return Find(text) != std::string_view::npos; }

std::size_t SigMatcher::Find(std::string_view text) const {
  constexpr std::size_t npos = std::string_view::npos;
  if (pattern_.empty() || text.size() < pattern_.size()) return npos;
  const std::size_t lastAt = pattern_.size() - 1;
  const std::size_t starts = text.size() - lastAt;  // the positions where the search text fits

  if (starts < kBlockBytes) {
    for (std::size_t start = 0; start < starts; ++start)
      if ((Byte(text[start]) | first_.Set) == first_.Value && (Byte(text[start + lastAt]) | last_.Set) == last_.Value &&
          SameFrom(text, start))
        return start;
    return npos;
  }

  const Block firstSet = Splat(static_cast<unsigned char>(first_.Set));
  const Block firstValue = Splat(static_cast<unsigned char>(first_.Value));
  const Block lastSet = Splat(static_cast<unsigned char>(last_.Set));
  const Block lastValue = Splat(static_cast<unsigned char>(last_.Value));
  const auto hitsAt = [&](std::size_t start) {
    return ((Load(text.data() + start) | firstSet) == firstValue) &
           ((Load(text.data() + start + lastAt) | lastSet) == lastValue);
  };
  // The positions of the block at start where both ends agree, each checked whole.
  const auto matchIn = [&](std::size_t start, Mask hits) -> std::size_t {
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(hits);
    for (std::size_t half = 0; half < words.size(); ++half) {
      // A hit is a lane of eight set bits; take them from the lowest.
      for (std::uint64_t bits = words[half]; bits != 0;) {
        const auto lane = static_cast<std::size_t>(std::countr_zero(bits)) / 8;
        if (SameFrom(text, start + half * 8 + lane)) return start + half * 8 + lane;
        bits &= ~(std::uint64_t{0xFF} << (lane * 8));
      }
    }
    return npos;
  };
  std::size_t start = 0;
  // Four blocks at a time while the text is long, as one test where none agrees:
  // over a long text almost every position misses.
  for (; start + 4 * kBlockBytes <= starts; start += 4 * kBlockBytes) {
    const Mask hits[4] = {hitsAt(start), hitsAt(start + kBlockBytes), hitsAt(start + 2 * kBlockBytes),
                          hitsAt(start + 3 * kBlockBytes)};
    if (None(hits[0] | hits[1] | hits[2] | hits[3])) continue;
    for (std::size_t b = 0; b < 4; ++b)
      if (const std::size_t at = matchIn(start + b * kBlockBytes, hits[b]); at != npos) return at;
  }
  // Block by block; the last block is moved back to end at the last position,
  // so it may look again at positions already seen, which changes nothing.
  for (;; start += kBlockBytes) {
    if (start + kBlockBytes > starts) start = starts - kBlockBytes;
    if (const std::size_t at = matchIn(start, hitsAt(start)); at != npos) return at;
    if (start + kBlockBytes == starts) return npos;
  }
}

std::size_t SigMatcher::FirstCandidate(std::string_view texts) const {
  if (asciiPattern_) return Find(texts);
  // Beyond ASCII a sig can hold the search text only with a byte of 0x80 or
  // above, and whether it does is for Matches to tell from the whole sig.
  return FirstHighByte(texts);
}

}  // namespace tessivo
