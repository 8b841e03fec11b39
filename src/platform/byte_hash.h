#pragma once
// A fast 64-bit hash of bytes (FNV-1a), fed piece by piece: for names made
// from paths and for telling a damaged file from a whole one, never for
// anything a stranger could forge to their gain.

#include <cstdint>
#include <string_view>

namespace tessivo {

class ByteHash {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

inline std::uint64_t HashOfBytes(std::string_view bytes) {
  ByteHash hash;
  hash.Add(bytes);
  return hash.Value();
}

}  // namespace tessivo
