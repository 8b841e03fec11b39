#pragma once
// The SDB file: a run of sigs, each its bytes followed by one NUL, with no
// header. A record also ends after its 1201st byte (the writer then puts no
// NUL), and the data ends at the first byte 26.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace tessivo {

inline constexpr std::size_t kMaxStoredSigLength = 1201;

// Calls onRecord(std::string_view text) for each record of the data, in order.
template <typename OnRecord>
void ForEachSdbRecord(std::string_view bytes, OnRecord&& onRecord) {
  std::string_view data = DataBeforeCtrlZ(bytes);
  while (!data.empty()) {
    const std::size_t window = std::min(data.size(), kMaxStoredSigLength);
    const void* nul = std::memchr(data.data(), 0, window);
    if (nul != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - data.data());
      onRecord(data.substr(0, length));
      data.remove_prefix(length + 1);
    } else {
      onRecord(data.substr(0, window));
      data.remove_prefix(window);
    }
  }
}

// Appends one record as the writer stores it: the text up to its first NUL,
// at most 1201 bytes, then a NUL unless 1201 bytes were written.
inline void AppendSdbRecord(std::string& out, std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), kMaxStoredSigLength));
  out.append(text);
  if (text.size() < kMaxStoredSigLength) out.push_back('\0');
}

}  // namespace tessivo
