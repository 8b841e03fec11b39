/*
 * Keeps a short history of a collection's states, a version being the keyed hashes of its sigs in
 * list order, in a file in the user's state folder. VersionBuilder gathers the hashes of one
 * version, and KeepVersion reads the stored history, adds the version and rewrites the file
 * without the oldest ones that no longer fit. A history that cannot be read or parsed counts as
 * empty. VersionBuilder::Keep swallows errors, while KeepVersion lets them through.
 */
#include "store/kept_versions.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"
#include "store/sig_list.h"

namespace tessivo {
namespace {

// The file: this header, then each version as its count and its hashes, all
// 64-bit little-endian numbers; the count's top bit marks a version that came
// in (KeptHistory::cameIn).
constexpr std::string_view kHeader = "tessivo versions 1\n";
constexpr std::uint64_t kCameInBit = std::uint64_t{1} << 63;

std::atomic<bool> keeping{false};

std::string VersionsPath(const std::string& collectionPath) {
  return UserStateFolder() + "/" + KeyedName(collectionPath, "versions");
}

void AppendNumber(std::string& out, std::uint64_t value) {
  // Lowest byte first: 258 goes out as 02 01 and six zero bytes.
  for (std::size_t i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint64_t NumberAt(std::string_view bytes) {
  // Needs at least 8 bytes. The cast through unsigned char keeps a byte of 0x80 or more from being
  // sign-extended over the higher bits.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

// One number for the count and one for each hash: 3 sigs take 32 bytes.
std::size_t BytesOf(const SigHashes& version) { return 8 * (version.size() + 1); }

}  // namespace

std::optional<UserHashKey> VersionKey() noexcept {
  // Any failure gives no key, which VersionBuilder takes as a reason to gather and keep nothing.
  try {
    const std::string folder = UserStateFolder();
    MakeUserFolder(folder);
    return LoadOrMakeUserHashKey(folder);
  } catch (...) {
    return std::nullopt;
  }
}

SigHashes HashesOf(const UserHashKey& key, const std::vector<std::string_view>& texts) {
  SigHashes hashes;
  hashes.reserve(texts.size());
  for (const std::string_view text : texts) hashes.push_back(SipHash24(key, text));
  return hashes;
}

KeptHistory ReadKeptHistory(const std::string& collectionPath) {
  std::string bytes;
  try {
    // The limit is the most that KeepVersion writes: the header and kKeptVersionsBytes of
    // versions.
    bytes = ReadFileBytes(VersionsPath(collectionPath), kKeptVersionsBytes + kHeader.size()).data;
  } catch (const IOError&) {
    return {};
  }
  std::string_view rest(bytes);
  if (!rest.starts_with(kHeader)) return {};
  rest.remove_prefix(kHeader.size());
  KeptHistory history;
  while (rest.size() >= 8) {
    const std::uint64_t word = NumberAt(rest);
    const std::uint64_t count = word & ~kCameInBit;
    rest.remove_prefix(8);
    // Dividing the bytes left avoids the overflow that 8 * count could have, and the check comes
    // before count sizes the vector.
    if (count > rest.size() / 8) return {};  // cut short: believe none of it
    SigHashes version(count);
    for (std::uint64_t i = 0; i < count; ++i) version[i] = NumberAt(rest.substr(8 * i));
    rest.remove_prefix(8 * count);
    history.versions.push_back(std::move(version));
    history.cameIn.push_back((word & kCameInBit) != 0);
  }
  // One to seven bytes left over also discard the whole history.
  if (!rest.empty()) return {};
  return history;
}

void KeepVersion(const std::string& collectionPath, const SigHashes& version, VersionSeen seen) {
  // A version that passes fits the byte limit by itself, so the trimming below does not drop it
  // for its size.
  if (BytesOf(version) > kKeptVersionsBytes) return;
  KeptHistory history = ReadKeptHistory(collectionPath);
  std::vector<SigHashes>& versions = history.versions;
  // Compares with the newest version alone: A, B, A is kept as three versions. Reading back what
  // was just written adds nothing and so is not marked as having come in.
  if (!versions.empty() && versions.back() == version) return;
  versions.push_back(version);
  history.cameIn.push_back(seen == VersionSeen::Read);  // read here, yet not what this machine last had
  std::size_t bytes = 0;
  // Walks back from the newest version until the number or the byte limit stops it; first is then
  // the oldest version to write.
  std::size_t first = versions.size();
  while (first > 0 && versions.size() - first < kKeptVersions &&
         bytes + BytesOf(versions[first - 1]) <= kKeptVersionsBytes)
    bytes += BytesOf(versions[--first]);
  std::string out(kHeader);
  out.reserve(kHeader.size() + bytes);
  for (std::size_t i = first; i < versions.size(); ++i) {
    AppendNumber(out, versions[i].size() | (history.cameIn[i] ? kCameInBit : 0));
    for (const std::uint64_t hash : versions[i]) AppendNumber(out, hash);
  }
  MakeUserFolder(UserStateFolder());
  WriteFileAtomically(VersionsPath(collectionPath), out);
}

void KeepVersionsOfCollections(bool on) { keeping = on; }

VersionBuilder::VersionBuilder(std::string collectionPath) : path_(std::move(collectionPath)) {
  // The switch is read here once: a builder made while keeping is off has no key, and its later
  // calls do nothing.
  if (keeping) key_ = VersionKey();
}

void VersionBuilder::Add(std::string_view text) {
  if (!key_ || tooLarge_) return;
  // Tested before the push, because a version that already fills the limit has no room for another
  // hash.
  if (BytesOf(hashes_) >= kKeptVersionsBytes) {
    tooLarge_ = true;  // not kept: its hashes are not gathered either
    hashes_ = {};
    return;
  }
  hashes_.push_back(SipHash24(*key_, text));
}

void VersionBuilder::Keep(VersionSeen seen) noexcept {
  if (!key_ || tooLarge_) return;
  try {
    KeepVersion(path_, hashes_, seen);
  } catch (...) {
    // Not kept: a later merge finds an older base, or none, and says so.
  }
}

void VersionBuilder::KeepWithChange(std::int64_t at, bool insert, std::string_view text) noexcept {
  // The state before the change is kept first, because hashes_ is then edited in place. From a, b,
  // c, deleting at 1 keeps a, b, c and then a, c.
  Keep(VersionSeen::Read);
  if (!key_ || tooLarge_) return;
  // A negative place becomes 0 and one past the end becomes the size, where an insert appends and
  // a delete removes nothing.
  const std::size_t place = std::min(static_cast<std::size_t>(std::max<std::int64_t>(at, 0)), hashes_.size());
  try {
    if (insert) {
      hashes_.insert(hashes_.begin() + static_cast<std::ptrdiff_t>(place), SipHash24(*key_, text));
    } else if (place < hashes_.size()) {
      hashes_.erase(hashes_.begin() + static_cast<std::ptrdiff_t>(place));
    }
  } catch (...) {
    return;
  }
  Keep(VersionSeen::Written);
}

void KeepVersionOf(const SigList& list, VersionSeen seen) noexcept {
  // A version too large to be kept is not hashed either.
  if (!keeping || !list.SDBFile || 8 * (static_cast<std::size_t>(list.SigCount) + 1) > kKeptVersionsBytes) return;
  // Making the builder and adding to it can throw, unlike Keep, and this function is noexcept.
  try {
    VersionBuilder version(*list.SDBFile);
    for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) version.Add(r->Text);
    version.Keep(seen);
  } catch (...) {
    // Memory ran out: the version is not kept.
  }
}

}  // namespace tessivo
