#pragma once
// The seal of a record index: a keyed hash (SipHash-2-4) under a key of this
// user's own, kept beside the indexes. The cache folder is anyone's to damage,
// and an index cannot be checked against the collection without reading the
// whole collection, which is what the index saves: so an index is believed
// only when its seals show that this user's program wrote it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

struct IndexKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

std::uint64_t SipHash24(const IndexKey& key, std::string_view bytes);

// The key kept in folder; none when it is missing, damaged or not the user's
// own regular file.
std::optional<IndexKey> LoadIndexKey(const std::string& folder);

// The key kept in folder, made from the system's random source when there is
// none; none when it cannot be kept (no index is written then).
std::optional<IndexKey> LoadOrMakeIndexKey(const std::string& folder) noexcept;

}  // namespace tessivo
