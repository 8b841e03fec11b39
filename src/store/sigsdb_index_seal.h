#pragma once
// A keyed hash (SipHash-2-4) under a key of this user's own, kept in one of
// the user's folders. It seals the record indexes: the cache folder is
// anyone's to damage, and an index cannot be checked against the collection
// without reading the whole collection, which is what the index saves; so an
// index is believed only when its seals show that this user's program wrote
// it. It also names sigs by 64 bits, where the text itself need not be kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

struct UserHashKey {
  std::uint64_t K0 = 0;
  std::uint64_t K1 = 0;
};

std::uint64_t SipHash24(const UserHashKey& key, std::string_view bytes);

// The key kept in folder; none when it is missing, damaged or not the user's
// own regular file.
std::optional<UserHashKey> LoadUserHashKey(const std::string& folder);

// The key kept in folder, made from the system's random source when there is
// none; none when it cannot be kept (no index is written then).
std::optional<UserHashKey> LoadOrMakeUserHashKey(const std::string& folder) noexcept;

}  // namespace tessivo
