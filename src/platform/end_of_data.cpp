/*
 * Finds the cut with one memchr and returns a view into the caller's bytes, not a copy.
 */
#include "platform/end_of_data.h"

#include <cstring>

namespace tessivo {

std::string_view DataBeforeCtrlZ(std::string_view bytes) {
  const void* eof = std::memchr(bytes.data(), kCtrlZ, bytes.size());
  if (eof == nullptr) return bytes;
  return bytes.substr(0, static_cast<size_t>(static_cast<const char*>(eof) - bytes.data()));
}

}  // namespace tessivo
