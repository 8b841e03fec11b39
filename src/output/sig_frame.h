#pragma once
// The pieces that frame a sent sig, shared by the clipboard text and the
// active sig file so that both frame a sig the same way.

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kSigIdLine = "-- \r\n";

// Starts a composition with the sig-ID line when SigIDChar is exactly "Y".
inline std::string StartWithSigIdLine(const Settings& settings) {
  return settings.SigIDChar.Is('Y') ? std::string(kSigIdLine) : std::string();
}

}  // namespace tessivo
