#pragma once
// The text-file rule: the data of a file ends at its first byte 26 (Ctrl-Z);
// nothing after it is read as data.

#include <string_view>

namespace tessivo {

inline constexpr char kCtrlZ = '\x1a';

// The bytes before the first Ctrl-Z (all of them when there is none).
std::string_view DataBeforeCtrlZ(std::string_view bytes);

}  // namespace tessivo
