// The display decoding takes any bytes: what it shows is valid UTF-8, a UTF-8
// text is shown unchanged, any other text is its bytes read as Windows-1252
// (the way back gives the bytes again), and a cut never splits a UTF-8 sequence.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivo;
  if (size == 0) return 0;
  const std::size_t maxBytes = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string shown = DisplayUtf8(bytes);
  if (!IsValidUtf8(shown)) std::abort();
  const bool utf8 = IsValidUtf8(bytes);
  if (utf8 && shown != bytes) std::abort();
  if (!utf8) {
    const auto back = Windows1252FromUtf8(shown);
    if (back && *back != bytes) std::abort();
  }
  const std::size_t cut = CutLength(bytes, maxBytes);
  if (cut > maxBytes || cut > bytes.size()) std::abort();
  if (utf8 && !IsValidUtf8(bytes.substr(0, cut))) std::abort();
  return 0;
}
