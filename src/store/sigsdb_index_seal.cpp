/*
 * Computes a keyed 64-bit hash and keeps its 16-byte key in a file of the given folder. Loading
 * takes the key only from a regular file of the right owner and length. Making one stores random
 * bytes and then goes through the same loading, so both paths return what the file holds.
 */
#include "store/sigsdb_index_seal.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"

namespace tessivo {
namespace {

constexpr const char* kKeyName = "/hash-key";
constexpr std::size_t kKeyBytes = 2 * sizeof(std::uint64_t);

// bits must lie between 1 and 63: a shift by 64 would be undefined.
std::uint64_t RotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  std::uint64_t V0, V1, V2, V3;
  void Round() {
    V0 += V1;
    V1 = RotateLeft(V1, 13);
    V1 ^= V0;
    V0 = RotateLeft(V0, 32);
    V2 += V3;
    V3 = RotateLeft(V3, 16);
    V3 ^= V2;
    V0 += V3;
    V3 = RotateLeft(V3, 21);
    V3 ^= V0;
    V2 += V1;
    V1 = RotateLeft(V1, 17);
    V1 ^= V2;
    V2 = RotateLeft(V2, 32);
  }
  // The word enters V3 before the two rounds and V0 after them; another order gives other hashes,
  // and existing seals would fail.
  void Absorb(std::uint64_t m) {
    V3 ^= m;
    Round();
    Round();
    V0 ^= m;
  }
};

// Builds the number byte by byte, so the result does not depend on the machine's byte order. size
// may be 0 to 8, and 0 gives 0. The unsigned char cast stops bytes from 0x80 up from spreading
// their sign over the higher bits.
std::uint64_t LittleEndian(const char* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

UserHashKey KeyOf(const char* bytes) { return UserHashKey{LittleEndian(bytes, 8), LittleEndian(bytes + 8, 8)}; }

}  // namespace

std::uint64_t SipHash24(const UserHashKey& key, std::string_view bytes) {
  SipState s{key.K0 ^ 0x736f6d6570736575ull, key.K1 ^ 0x646f72616e646f6dull, key.K0 ^ 0x6c7967656e657261ull,
             key.K1 ^ 0x7465646279746573ull};
  const std::size_t whole = bytes.size() - bytes.size() % 8;
  for (std::size_t i = 0; i < whole; i += 8) s.Absorb(LittleEndian(bytes.data() + i, 8));
  // The last word holds the 0 to 7 leftover bytes with the length's low byte on top, and is
  // absorbed even when nothing is left over. For 10 bytes, bytes 8 and 9 fill the low 16 bits and
  // 10 the top byte.
  s.Absorb(LittleEndian(bytes.data() + whole, bytes.size() - whole) | (static_cast<std::uint64_t>(bytes.size()) << 56));
  s.V2 ^= 0xff;
  for (int i = 0; i < 4; ++i) s.Round();
  return s.V0 ^ s.V1 ^ s.V2 ^ s.V3;
}

std::optional<UserHashKey> LoadUserHashKey(const std::string& folder) {
  const std::string path = folder + kKeyName;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // One byte more than a key, so that a longer file shows as 17 bytes read and is refused rather
  // than cut to fit.
  char bytes[kKeyBytes + 1];
  ssize_t got = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
    got = ReadFully(fd, bytes, sizeof bytes);
  }
  ::close(fd);
  if (got != static_cast<ssize_t>(kKeyBytes)) return std::nullopt;
  return KeyOf(bytes);
}

// A key file that loading refuses is treated like a missing one and replaced, after which indexes
// sealed under an earlier key no longer pass.
std::optional<UserHashKey> LoadOrMakeUserHashKey(const std::string& folder) noexcept {
  if (std::optional<UserHashKey> key = LoadUserHashKey(folder)) return key;
  char bytes[kKeyBytes];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
  try {
    // Two runs making a key at once: the one renamed last wins, and the other's
    // index fails its seal once and is made again.
    WriteFileAtomically(folder + kKeyName, std::string_view(bytes, sizeof bytes), NewFileAccess::OwnerOnly);
  } catch (...) {
    return std::nullopt;
  }
  // Read back rather than built from bytes, so that the key returned is the stored one even if
  // another run has replaced it meanwhile.
  return LoadUserHashKey(folder);
}

}  // namespace tessivo
