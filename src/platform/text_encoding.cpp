/*
 * Decides whether bytes are UTF-8, converts between UTF-8 and Windows-1252, and finds where a text
 * may be cut. SequenceLength is the one judge of a valid sequence, and both the validity check and
 * the conversion to Windows-1252 step through a text by its result. The table kHigh serves both
 * directions: indexed by byte for display, searched by code point for the way back.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tessivo {
namespace {

// The top bit of each of the eight bytes: a word with none of them set is all ASCII, whatever the
// machine's byte order.
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Length of the UTF-8 sequence at s[i], or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t lead = b(i);
  if (lead < 0x80) return 1;
  std::size_t len = 0;
  // The smallest code point that needs this length. It refuses overlong forms: C0 80 decodes to 0,
  // which is below 0x80.
  std::uint32_t min = 0;
  std::uint32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) len = 2, min = 0x80, cp = lead & 0x1Fu;
  else if ((lead & 0xF0) == 0xE0) len = 3, min = 0x800, cp = lead & 0x0Fu;
  else if ((lead & 0xF8) == 0xF0) len = 4, min = 0x10000, cp = lead & 0x07u;
  else return 0;
  // Must precede the loop, which reads up to s[i + len - 1].
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3Fu);
  }
  // Besides overlong forms, this refuses values past the end of Unicode and the surrogates, which
  // UTF-8 may not encode.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Windows-1252 code points of bytes 0x80-0x9F; the five unused ones map to
// the C1 controls of the same value, as the platforms do.
constexpr std::array<std::uint16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form needed, as the callers' code points come from one byte or a
// 16-bit table entry.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Runs of ASCII, the bulk of most texts, eight bytes at a time.
    if (i + sizeof(std::uint64_t) <= bytes.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & kHighBits) == 0) {
        i += sizeof word;
        continue;
      }
    }
    const std::size_t len = SequenceLength(bytes, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string DisplayUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    // From 0xA0 up, a Windows-1252 byte equals its code point; only 0x80-0x9F need the table.
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80u] : b);
  }
  return out;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t len = SequenceLength(utf8, i);
    if (len == 0) return std::nullopt;
    std::uint32_t cp = static_cast<std::uint8_t>(utf8[i]);
    // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    if (len > 1) cp &= 0xFFu >> (len + 1);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3Fu);
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // The index found is the byte's distance from 0x80: 0x20AC is entry 0 and gives 0x80, 0x0178
    // is entry 31 and gives 0x9F.
    std::size_t high = 0;
    while (high < kHigh.size() && kHigh[high] != cp) ++high;
    if (high == kHigh.size()) return std::nullopt;
    out.push_back(static_cast<char>(0x80 + high));
  }
  return out;
}

std::size_t CutLength(std::string_view bytes, std::size_t maxBytes) {
  if (bytes.size() <= maxBytes) return bytes.size();
  if (!IsValidUtf8(bytes)) return maxBytes;
  // bytes[cut] is the first byte left out; while it is a continuation byte, the cut lies inside a
  // sequence. For 61 E2 82 AC and a maximum of 3, cut goes from 3 to 1 and keeps only the 61.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<std::uint8_t>(bytes[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace tessivo
