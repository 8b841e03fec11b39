#pragma once
// The SigsDB file: a run of sigs, each its bytes followed by one NUL, with no
// header. A record also ends after its 1201st byte (the writer then puts no
// NUL), and the data ends at the first byte 26.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace tessivo {

inline constexpr std::size_t kMaxStoredSigLength = 1201;

struct SigsDBRecordSpan {
  std::size_t Length = 0;  // of the text
  std::size_t Taken = 0;   // the bytes the record takes: its text and its NUL, if any
};

// The record at the start of data (not empty, no Ctrl-Z in it). When more data
// may follow (dataIsWhole false), none while the record could still go on.
inline std::optional<SigsDBRecordSpan> NextSigsDBRecord(std::string_view data, bool dataIsWhole) {
  const std::size_t window = std::min(data.size(), kMaxStoredSigLength);
  if (const void* nul = std::memchr(data.data(), 0, window); nul != nullptr) {
    const auto length = static_cast<std::size_t>(static_cast<const char*>(nul) - data.data());
    return SigsDBRecordSpan{length, length + 1};
  }
  if (window == kMaxStoredSigLength || dataIsWhole) return SigsDBRecordSpan{window, window};
  return std::nullopt;
}

// Calls onRecord(std::string_view text) for each record of data that holds
// no Ctrl-Z (the bytes DataBeforeCtrlZ gave), in order.
template <typename OnRecord>
void ForEachSigsDBRecordOfData(std::string_view data, OnRecord&& onRecord) {
  while (!data.empty()) {
    const SigsDBRecordSpan record = *NextSigsDBRecord(data, true);
    onRecord(data.substr(0, record.Length));
    data.remove_prefix(record.Taken);
  }
}

// Appends one record as the writer stores it: the text up to its first NUL
// without its Ctrl-Z bytes (either would end the records at the next load), at
// most 1201 bytes, then a NUL unless 1201 bytes were written. Every writer of
// the SigsDB file passes here. Out is a std::string or a ByteSink.
template <typename Out>
void AppendSigsDBRecord(Out& out, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::size_t written = 0;
  while (!text.empty() && written < kMaxStoredSigLength) {
    const std::size_t piece = std::min({text.find(kCtrlZ), text.size(), kMaxStoredSigLength - written});
    out.append(text.substr(0, piece));
    written += piece;
    text.remove_prefix(piece);
    if (!text.empty() && text.front() == kCtrlZ) text.remove_prefix(1);
  }
  if (written < kMaxStoredSigLength) out.push_back('\0');
}

}  // namespace tessivo
