#pragma once
// Everything the change logs of a collection say, indexed by sig, and the
// rules that make one state of the collection out of them. A sig is a copy of
// a text, named by the text's hash and a copy number. It is in the collection
// while one of its adds is not covered by a delete: a delete covers the adds
// its machine had seen, so an add made meanwhile elsewhere stays (an add wins
// over a delete it was not seen by), and two machines deleting the same sig
// delete it once. A delete of a copy no event named yet covers every add of it. A copy no event names came from before
// the logs (or from a program that keeps none): the SigsDB file alone holds it.
//
// A state of the collection is told by the events it holds (a LogVector):
// the SigsDB file as a Seen record describes it, or every event there is.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/change_log.h"

namespace tessivo {

std::uint64_t TextHash(std::string_view text);

// A sig that events name, live with every event, with the add that brought it first.
struct NamedSig {
  std::uint64_t TextHash = 0;
  std::uint32_t Copy = 0;
  std::string_view Text;
  std::uint64_t AfterHash = 0;
  std::uint32_t AfterLength = 0;
  std::uint64_t Clock = 0;
  ChangeTag Tag;
};

// What logs say at a glance, without indexing them: every event (Seen
// records are no events), and the events that a SigsDB file with the bytes
// of fileHash holds, told by the newest Seen record of such a file (none when
// no machine of ours wrote one). The same as ChangeHistory's All and HeldByFile.
struct LogsAtAGlance {
  LogVector All;
  std::optional<LogVector> HeldByFile;
};
LogsAtAGlance GlanceAt(const std::vector<MachineLog>& logs, std::uint64_t fileHash);

class ChangeHistory {
 public:
  ChangeHistory() = default;
  explicit ChangeHistory(const std::vector<MachineLog>& logs);
  explicit ChangeHistory(std::vector<MachineLog>&& logs);
  ChangeHistory(const ChangeHistory&) = delete;
  ChangeHistory& operator=(const ChangeHistory&) = delete;
  ChangeHistory(ChangeHistory&&) = default;
  ChangeHistory& operator=(ChangeHistory&&) = default;

  // No event names a sig: every state is the SigsDB file as it stands.
  bool NamesNoSig() const { return texts_.empty(); }
  // Every event of every log (Seen records are no events: they tell of one state).
  const LogVector& All() const { return all_; }
  std::uint64_t Clock() const { return clock_; }
  // The events a SigsDB file with these bytes holds, told by the newest Seen
  // record of them; none when no machine of ours wrote such a file.
  std::optional<LogVector> HeldByFile(std::uint64_t fileHash) const;

  bool NamesText(std::uint64_t textHash) const { return texts_.count(textHash) != 0; }
  // Whether a text of this length can be one an event names or one a named sig followed: the
  // others need no hash.
  bool MayMatter(std::size_t length) const { return length < lengths_.size() && lengths_[length]; }
  // Which sig the ordinal-th copy (from 0) of a text in a state holding
  // scope is: the live named copies by number, then the unnamed ones. A
  // state no Seen record tells of (scope null: written by a program without
  // logs, or before its log came) is taken to be as old as need be: its
  // copies are the live named ones, then the deleted ones, then the unnamed
  // ones, so that a stale copy never brings a deleted sig back.
  std::uint32_t CopyAt(std::uint64_t textHash, std::size_t ordinal, const LogVector* scope) const;
  // Whether that sig is in the state holding every event: named and live, or never named.
  bool LiveNow(std::uint64_t textHash, std::uint32_t copy) const;
  // Whether an event names that sig; how many named copies of a text are live (both with every event).
  bool Names(std::uint64_t textHash, std::uint32_t copy) const;
  std::size_t LiveNamedCopies(std::uint64_t textHash) const;
  // The named sigs live with every event.
  std::vector<NamedSig> LiveNamed() const;

  // The events recording a change of the state holding scope, each taken
  // into the history (and scope) at once so that the next sees it.
  // Added: a copy of text comes in after a sig of text after (none: first),
  // the state holding copiesBefore copies of it. Deleted: a copy of text goes.
  ChangeRecord Added(const MachineId& machine, LogVector& scope, std::string_view text,
                     const std::optional<std::string_view>& after, std::size_t copiesBefore);
  ChangeRecord Deleted(const MachineId& machine, LogVector& scope, std::string_view text);
  // An Undo of this machine's event seq, and a Seen of the file with bytes
  // fileHash holding scope; taken in as Added is.
  ChangeRecord Undone(const MachineId& machine, std::uint64_t seq);
  ChangeRecord Seen(const MachineId& machine, std::uint64_t fileHash, const LogVector& holds);

 private:
  struct Add {
    ChangeTag Tag;
    std::uint64_t Clock = 0;
    std::uint64_t AfterHash = 0;
    std::uint32_t AfterLength = 0;
    const std::string* Text = nullptr;
  };
  struct Delete {
    ChangeTag Tag;
    const std::vector<ChangeTag>* Covered = nullptr;
  };
  struct CopyEvents {
    std::vector<Add> Adds;
    std::vector<Delete> Deletes;
  };
  using Copies = std::map<std::uint32_t, CopyEvents>;

  void Take(const MachineId& machine, ChangeRecord record);
  void NoteLength(std::size_t length);
  ChangeRecord Next(const MachineId& machine, ChangeKind kind);
  bool Counts(const ChangeTag& tag, const LogVector* scope) const;
  bool Named(const CopyEvents& events, const LogVector* scope) const;
  // The adds of a copy no delete in scope covers (scope null: every event).
  std::vector<const Add*> LiveAdds(const CopyEvents& events, const LogVector* scope) const;
  std::vector<std::uint32_t> LiveNamedCopies(const Copies& copies, const LogVector* scope) const;
  std::vector<std::uint32_t> DeadNamedCopies(const Copies& copies) const;
  std::uint32_t UnnamedCopy(const Copies* copies, std::size_t ordinal, const LogVector* scope) const;

  std::deque<std::pair<MachineId, ChangeRecord>> records_;  // stable: the index points into it
  std::unordered_map<std::uint64_t, Copies> texts_;
  std::set<ChangeTag> undone_;
  std::vector<const std::pair<MachineId, ChangeRecord>*> seen_;
  std::vector<bool> lengths_;  // MayMatter
  LogVector all_;              // the events that change a state
  LogVector numbered_;         // every record, Seen ones too
  std::uint64_t clock_ = 0;
};

}  // namespace tessivo
