/*
 * Reads the round file under a lock, sorts out the candidates already sent, draws one and writes
 * the round back. The order is construction, AlreadySent for each candidate, Pick, then Keep.
 * AlreadySent uses up the counts in sent_ and fills fresh_, which Pick draws from, so an object
 * serves one pick.
 */
#include "output/sig_round.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"
#include "store/sigsdb_index_seal.h"

namespace tessivo {
namespace {

constexpr std::string_view kHeader = "tessivo round 1\n";
constexpr std::size_t kMaxRoundBytes = 64 * 1024 * 1024;

std::uint64_t HashOf(std::string_view text) { return SipHash24(UserHashKey{}, text); }

}  // namespace

SigRound::SigRound(const std::string& sigsDBPath) {
  const std::string folder = UserStateFolder();
  MakeUserFolder(folder);
  path_ = folder + "/" + KeyedName(sigsDBPath, "round");
  // The lock has a file of its own because Keep replaces the round file by renaming: a lock on the
  // replaced file would not stop a picker that opens the new one.
  const std::string lockPath = path_ + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (lockFd_ < 0) ThrowErrno(lockPath);
  while (::flock(lockFd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      // The destructor does not run when the constructor throws, so the descriptor is closed here;
      // errno is saved because close may change it.
      const int err = errno;
      ::close(lockFd_);
      errno = err;
      ThrowErrno(lockPath);
    }
  }
  std::optional<std::string> bytes;
  try {
    bytes = TryReadTextFile(path_, kMaxRoundBytes);
  } catch (const IOError&) {
    // A damaged round only means the round starts anew.
  }
  if (!bytes || !std::string_view(*bytes).starts_with(kHeader)) return;
  std::string_view rest = std::string_view(*bytes).substr(kHeader.size());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    std::uint64_t hash = 0;
    if (std::sscanf(line.c_str(), "%16" SCNx64, &hash) == 1) {
      ++sent_[hash];
      sentInOrder_.push_back(hash);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

SigRound::~SigRound() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SigRound::AlreadySent(std::string_view text) {
  const std::size_t candidate = seen_++;
  const auto found = sent_.find(HashOf(text));
  if (found != sent_.end() && found->second > 0) {
    // Each match uses up one copy: a text sent once but stored twice gives true, then false, so
    // its second copy can still be drawn.
    --found->second;
    return true;
  }
  fresh_.push_back(candidate);
  return false;
}

std::size_t SigRound::Pick(std::size_t count, PickGenerator& generator) {
  newRound_ = fresh_.empty();
  const std::size_t among = newRound_ ? count : fresh_.size();
  // Both bounds are included: 3 fresh candidates give 0 to 2. With among at 0 the upper bound
  // would wrap around.
  std::uniform_int_distribution<std::size_t> draw(0, among - 1);
  const std::size_t drawn = draw(generator);
  return newRound_ ? drawn : fresh_[drawn];
}

void SigRound::Keep(std::string_view pickedText) {
  // The finished round's hashes go, so the new round starts with this pick alone.
  if (newRound_) sentInOrder_.clear();
  sentInOrder_.push_back(HashOf(pickedText));
  std::string bytes(kHeader);
  char line[24];
  for (const std::uint64_t hash : sentInOrder_) {
    std::snprintf(line, sizeof line, "%016" PRIx64 "\n", hash);
    bytes.append(line);
  }
  WriteFileAtomically(path_, bytes, NewFileAccess::OwnerOnly);
}

}  // namespace tessivo
