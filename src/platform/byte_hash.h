#pragma once
// A fast 64-bit hash of bytes (FNV-1a), fed piece by piece: for names made
// from paths and for telling a damaged file from a whole one, never for
// anything a stranger could forge to their gain.

#include <cstdint>
#include <string_view>

namespace tessivo {

// FNV-1a's 64-bit start and multiplier, for every hash built on it.
inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
inline constexpr std::uint64_t kFnvPrime = 1099511628211ull;

class ByteHash {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * kFnvPrime;
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = kFnvOffset;
};

inline std::uint64_t HashOfBytes(std::string_view bytes) {
  ByteHash hash;
  hash.Add(bytes);
  return hash.Value();
}

}  // namespace tessivo
