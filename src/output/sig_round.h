#pragma once
// Every sig once before any comes again: the random choice without repeats.
// The sigs sent in the running round are kept, as hashes of their texts, in a
// file of the user's state folder keyed by the SigsDB file
// ($XDG_STATE_HOME/tessivo/NAME.round). A pick is uniform over the sigs not
// yet sent, which is a shuffled order dealt one at a time; a sig added
// meanwhile joins the rest of the round, a deleted one simply is not there to
// be picked, and when every sig was sent a new round begins.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "output/random_pick.h"

namespace tessivo {

class SigRound {
 public:
  // The round of the SigsDB file at sigsDBPath, locked against other
  // pickers until this is destroyed. A round that cannot be read starts anew.
  explicit SigRound(const std::string& sigsDBPath);
  SigRound(const SigRound&) = delete;
  SigRound& operator=(const SigRound&) = delete;
  ~SigRound();

  // Takes the candidates in the order of the SigsDB file, one at a time; each call says
  // whether that text was sent in this round already (its copies count one
  // by one).
  bool AlreadySent(std::string_view text);
  // Picks one of count candidates: an index among those AlreadySent said no
  // to, or among all of them when each was sent (the new round). Then
  // remembers the pick. count must be positive.
  std::size_t Pick(std::size_t count, PickGenerator& generator);
  // Writes the round back; throws IOError when it cannot (the pick stands).
  void Keep(std::string_view pickedText);

 private:
  std::string path_;
  int lockFd_ = -1;
  std::unordered_map<std::uint64_t, std::size_t> sent_;  // hash -> copies sent
  std::vector<std::uint64_t> sentInOrder_;
  std::vector<std::size_t> fresh_;  // candidates not yet sent
  std::size_t seen_ = 0;
  bool newRound_ = false;
};

}  // namespace tessivo
