/*
 * Measures a text in one pass, counting a line at each line end and keeping the widest; in valid
 * UTF-8 continuation bytes add no width, so the two bytes C3 A9 count as one.
 */
#include "cli/sig_shape.h"

#include <algorithm>

#include "platform/line_ends.h"
#include "platform/text_encoding.h"

namespace tessivo::cli {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

SigShape MeasureSig(std::string_view text) {
  SigShape shape;
  const bool utf8 = IsValidUtf8(text);
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (const std::size_t end = LineEndAt(text, i); end > 0) {
      i += end - 1;
      ++shape.Lines;
      shape.Width = std::max(shape.Width, width);
      width = 0;
    } else if (!(utf8 && IsContinuationByte(c))) {
      ++width;
    }
  }
  // For "ab", LF, "cde" the loop has counted one line; the open "cde" adds the second.
  const bool openLastLine = !text.empty() && !EndsWithLineEnd(text);
  if (openLastLine) ++shape.Lines;
  shape.Width = std::max(shape.Width, width);
  return shape;
}

}  // namespace tessivo::cli
