#pragma once
// The versions of a collection this machine saw, kept so that a merge of a
// conflict copy can find the version both machines last had. A version is the
// list of its sigs' 64-bit keyed hashes in file order (SipHash-2-4 under the
// user's own key, so the file tells nothing of the texts). The newest
// kKeptVersions versions of at most kKeptVersionsBytes in all are kept in
// one file of the user's state folder keyed by the collection
// ($XDG_STATE_HOME/tessivo/NAME.versions), oldest first; a version the same
// as the newest is not kept twice.
//
// Every complete load and every save of a collection keeps its version, in
// the programs that switch keeping on (the window and tessivo-cli): the
// commands that only read (random, show, count) never load the collection
// whole and so never pass here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/sdb_index_seal.h"

namespace tessivo {

struct SigList;

using SigHashes = std::vector<std::uint64_t>;

inline constexpr std::size_t kKeptVersions = 16;
inline constexpr std::size_t kKeptVersionsBytes = std::size_t{8} << 20;

// The key the versions are hashed under, made when there is none; none when
// the state folder cannot hold it.
std::optional<UserHashKey> VersionKey() noexcept;

SigHashes HashesOf(const UserHashKey& key, const std::vector<std::string_view>& texts);

// How a program of ours met a version: read from the file, or written to it.
enum class VersionSeen { Read, Written };

struct KeptHistory {
  std::vector<SigHashes> versions;  // oldest first
  // Per version: it came in, read here while the newest kept was another, so
  // another machine (through a sync engine) or another program wrote it, and
  // the other machine had it.
  std::vector<bool> cameIn;
};

// The kept versions of the collection at collectionPath; none when nothing
// was kept or the file is damaged.
KeptHistory ReadKeptHistory(const std::string& collectionPath);

// Keeps version as the newest of collectionPath, dropping the oldest beyond
// the bounds. Throws IOError when the state folder cannot be written.
void KeepVersion(const std::string& collectionPath, const SigHashes& version, VersionSeen seen = VersionSeen::Written);

// Switches keeping on for this process (the programs do; a library user, such
// as a test, does when it means to).
void KeepVersionsOfCollections(bool on);

// The version of a collection read or written as a stream of texts, for a
// writer that never holds the whole list: each text is handed to Add in file
// order, then Keep keeps the version. Does nothing while keeping is off, for
// a version too large to keep, or when the key cannot be had; a failure only
// means the version is not kept.
class VersionBuilder {
 public:
  explicit VersionBuilder(std::string collectionPath);
  void Add(std::string_view text);
  void Keep(VersionSeen seen) noexcept;
  // Keeps the version gathered as read, then the one a change makes of it as written: text
  // inserted as record number at (past the last: at the end), or record
  // number at deleted. A writer that streams one change needs one list of
  // hashes for both versions.
  void KeepWithChange(std::int64_t at, bool insert, std::string_view text) noexcept;

 private:
  std::string path_;
  std::optional<UserHashKey> key_;
  SigHashes hashes_;
  bool tooLarge_ = false;
};

// Keeps the version the list holds, as a VersionBuilder does.
void KeepVersionOf(const SigList& list, VersionSeen seen) noexcept;

}  // namespace tessivo
