// The matcher agrees with the plain search it speeds up: a text matches when,
// and only when, the text as displayed (a to z folded when the search ignores
// case) holds the search text as used.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "store/sig_match.h"

namespace {

std::string Folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return out;
}

}  // namespace

// The first byte chooses the case rule and the search text's length, the
// search text follows, the rest is the sig.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool caseSensitive = (data[0] & 0x80) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t length = std::min<std::size_t>(data[0] & 0x7f, rest.size());
  const tessivo::SigMatcher matcher(rest.substr(0, length), caseSensitive);
  const std::string_view text = rest.substr(length);
  const std::string& pattern = matcher.Pattern();
  const std::string shown = tessivo::DisplayUtf8(text);
  const bool plain = !pattern.empty() && (caseSensitive ? shown : Folded(shown)).find(pattern) != std::string::npos;
  if (matcher.Matches(text) != plain) std::abort();
  return 0;
}
