#pragma once
// Sig texts are byte strings, stored and written unchanged. For display a
// text that is valid UTF-8 is shown as UTF-8 and any other as Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

bool IsValidUtf8(std::string_view bytes);

// The bytes as UTF-8 for display: unchanged when valid UTF-8, else each byte
// taken as Windows-1252.
std::string DisplayUtf8(std::string_view bytes);

// The reverse of the Windows-1252 reading of DisplayUtf8: the Windows-1252
// bytes of a UTF-8 text, or nullopt when the text holds a character that
// Windows-1252 has no byte for (or is not valid UTF-8).
std::optional<std::string> Windows1252FromUtf8(std::string_view utf8);

// The longest prefix of at most maxBytes bytes that does not end inside a
// UTF-8 sequence (when the text is UTF-8; any other text is cut at maxBytes).
std::size_t CutLength(std::string_view bytes, std::size_t maxBytes);

}  // namespace tessivo
