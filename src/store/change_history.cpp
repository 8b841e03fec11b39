/*
 * Indexes change log records by text hash and copy number, and answers from that index which
 * copies a state of the collection holds. The constructors pass each record through Take, which
 * stores it and files pointers to it; the queries then weigh adds against deletes and undos anew
 * on each call, within a scope or with every event. Added, Deleted, Undone and Seen number a new
 * record with Next and hand it to Take as well, so the order of those calls decides the numbers
 * and what the next call sees. GlanceAt works from the logs alone, without the index.
 */
#include "store/change_history.h"

#include <algorithm>

#include "store/sigsdb_version.h"

namespace tessivo {

namespace {

// Of two Seen records of one file's bytes, which tells of it: the later of
// the newest clock, logs and records taken in order.
bool TellsOfItRatherThan(const ChangeRecord& seen, const ChangeRecord* newest) {
  // Equal clocks go to the record met later, so GlanceAt and HeldByFile agree only while both walk
  // the records in the same order.
  return newest == nullptr || seen.Clock >= newest->Clock;
}

}  // namespace

// The same hash DecodeBody checks an Add's text against; with another one here a text would no
// longer find the events that name it.
std::uint64_t TextHash(std::string_view text) { return HashSigsDBBytes(text); }

LogsAtAGlance GlanceAt(const std::vector<MachineLog>& logs, std::uint64_t fileHash) {
  LogsAtAGlance glance;
  const ChangeRecord* newest = nullptr;
  for (const MachineLog& log : logs) {
    for (const ChangeRecord& record : log.Records) {
      if (record.Kind != ChangeKind::Seen) {
        // The entry starts at 0 and rises to the highest number met. An Undo counts here as well,
        // and a machine with nothing but Seen records gets no entry.
        std::uint64_t& events = glance.All[log.Machine];
        events = std::max(events, record.Seq);
      } else if (record.FileHash == fileHash && TellsOfItRatherThan(record, newest)) {
        newest = &record;
      }
    }
  }
  if (newest != nullptr) glance.HeldByFile = newest->Holds;
  return glance;
}

ChangeHistory::ChangeHistory(const std::vector<MachineLog>& logs) {
  for (const MachineLog& log : logs)
    for (const ChangeRecord& record : log.Records) Take(log.Machine, record);
}

// Moves the records out of the logs, which spares a copy of each text; the caller's logs are left
// with emptied records.
ChangeHistory::ChangeHistory(std::vector<MachineLog>&& logs) {
  for (MachineLog& log : logs)
    for (ChangeRecord& record : log.Records) Take(log.Machine, std::move(record));
}

void ChangeHistory::Take(const MachineId& machine, ChangeRecord record) {
  // The index keeps pointers to this stored record's Text and Covered, never to the argument. A
  // deque keeps its elements in place when it grows at the end; a vector would leave those
  // pointers dangling.
  const auto& [who, taken] = records_.emplace_back(machine, std::move(record));
  // Seen records use up numbers too. After events 1 and 2 and a Seen 3, all_ says 2 while
  // numbered_ says 3, and Next gives 4.
  std::uint64_t& numbered = numbered_[who];
  numbered = std::max(numbered, taken.Seq);
  // A Seen record tells of a state; the state holds the events before it.
  if (taken.Kind != ChangeKind::Seen) all_[who] = std::max(all_[who], taken.Seq);
  clock_ = std::max(clock_, taken.Clock);
  const ChangeTag tag{who, taken.Seq};
  switch (taken.Kind) {
    case ChangeKind::Add:
      texts_[taken.TextHash][taken.Copy].Adds.push_back(
          {tag, taken.Clock, taken.AfterHash, taken.AfterLength, &taken.Text});
      NoteLength(taken.Text.size());
      // A zero AfterHash means the sig goes first, so there is no length to note.
      if (taken.AfterHash != 0) NoteLength(taken.AfterLength);
      break;
    case ChangeKind::Delete:
      texts_[taken.TextHash][taken.Copy].Deletes.push_back({tag, &taken.Covered});
      // A text may be known from a delete alone; without its length here MayMatter would turn it
      // away before it was hashed.
      NoteLength(taken.TextLength);
      break;
    // Only the tag is noted, and Counts looks it up at query time, so an Undo works whether it is
    // taken before or after the event it names.
    case ChangeKind::Undo: undone_.insert({who, taken.Undone}); break;
    case ChangeKind::Seen: seen_.push_back(&records_.back()); break;
  }
}

void ChangeHistory::NoteLength(std::size_t length) {
  // Length 5 on an empty table makes six entries, 0 to 5, and sets the last.
  if (lengths_.size() <= length) lengths_.resize(length + 1, false);
  lengths_[length] = true;
}

// Reserves nothing: until the record goes through Take, a second call gives the same number and
// clock. The clock is one past the highest this history has taken, from any machine.
ChangeRecord ChangeHistory::Next(const MachineId& machine, ChangeKind kind) {
  ChangeRecord record;
  record.Kind = kind;
  const auto known = numbered_.find(machine);
  record.Seq = (known == numbered_.end() ? 0 : known->second) + 1;
  record.Clock = clock_ + 1;
  return record;
}

// An undone event counts in no state, even one whose scope does not hold the Undo. A scope holds a
// run of numbers from the first: with 4 for a machine, its events 1 to 4 count and 5 does not; a
// machine missing from the scope has none that count.
bool ChangeHistory::Counts(const ChangeTag& tag, const LogVector* scope) const {
  if (undone_.count(tag) != 0) return false;
  if (scope == nullptr) return true;
  const auto held = scope->find(tag.Machine);
  return held != scope->end() && tag.Seq <= held->second;
}

// A delete alone is enough to name a copy. A copy whose events are all undone or out of scope is
// unnamed again.
bool ChangeHistory::Named(const CopyEvents& events, const LogVector* scope) const {
  for (const Add& add : events.Adds)
    if (Counts(add.Tag, scope)) return true;
  for (const Delete& del : events.Deletes)
    if (Counts(del.Tag, scope)) return true;
  return false;
}

std::vector<const ChangeHistory::Add*> ChangeHistory::LiveAdds(const CopyEvents& events, const LogVector* scope) const {
  std::vector<const Add*> live;
  for (const Add& add : events.Adds) {
    if (!Counts(add.Tag, scope)) continue;
    // A delete of a copy its machine held without a name covers every add of
    // that copy: the copy it saw came from one of them (a SigsDB file that
    // arrived before its log), and no machine that saw the delete adds that
    // number again.
    const bool covered = std::any_of(events.Deletes.begin(), events.Deletes.end(), [&](const Delete& del) {
      // With adds A and B and a delete that covers only A, B stays live.
      return Counts(del.Tag, scope) && (del.Covered->empty() || std::find(del.Covered->begin(), del.Covered->end(),
                                                                          add.Tag) != del.Covered->end());
    });
    if (!covered) live.push_back(&add);
  }
  return live;
}

std::vector<std::uint32_t> ChangeHistory::LiveNamedCopies(const Copies& copies, const LogVector* scope) const {
  std::vector<std::uint32_t> live;
  for (const auto& [copy, events] : copies)
    if (!LiveAdds(events, scope).empty()) live.push_back(copy);
  return live;
}

// Walks the numbers from 0 and passes over those named in scope. With 0 and 2 named, ordinal 0
// gives 1 and ordinal 1 gives 3; with no copies at all the ordinal is the number.
std::uint32_t ChangeHistory::UnnamedCopy(const Copies* copies, std::size_t ordinal, const LogVector* scope) const {
  for (std::uint32_t copy = 0;; ++copy) {
    if (copies != nullptr) {
      const auto events = copies->find(copy);
      if (events != copies->end() && Named(events->second, scope)) continue;
    }
    if (ordinal == 0) return copy;
    --ordinal;
  }
}

std::optional<LogVector> ChangeHistory::HeldByFile(std::uint64_t fileHash) const {
  const std::pair<MachineId, ChangeRecord>* newest = nullptr;
  for (const auto* seen : seen_)
    if (seen->second.FileHash == fileHash && TellsOfItRatherThan(seen->second, newest ? &newest->second : nullptr))
      newest = seen;
  if (newest == nullptr) return std::nullopt;
  return newest->second.Holds;
}

std::vector<std::uint32_t> ChangeHistory::DeadNamedCopies(const Copies& copies) const {
  std::vector<std::uint32_t> dead;
  // Named is asked first because a copy whose events are all undone has no live add either, yet
  // counts as unnamed and not as deleted.
  for (const auto& [copy, events] : copies)
    if (Named(events, nullptr) && LiveAdds(events, nullptr).empty()) dead.push_back(copy);
  return dead;
}

std::uint32_t ChangeHistory::CopyAt(std::uint64_t textHash, std::size_t ordinal, const LogVector* scope) const {
  const auto found = texts_.find(textHash);
  if (found == texts_.end()) return static_cast<std::uint32_t>(ordinal);
  // With copy 1 live and copy 0 deleted, a null scope maps ordinals 0, 1 and 2 to copies 1, 0 and
  // 2. A scope that holds those same events leaves the deleted copy out, so ordinal 1 is then copy
  // 2.
  std::vector<std::uint32_t> order = LiveNamedCopies(found->second, scope);
  if (scope == nullptr) {
    const std::vector<std::uint32_t> dead = DeadNamedCopies(found->second);
    order.insert(order.end(), dead.begin(), dead.end());
  }
  if (ordinal < order.size()) return order[ordinal];
  return UnnamedCopy(&found->second, ordinal - order.size(), scope);
}

bool ChangeHistory::LiveNow(std::uint64_t textHash, std::uint32_t copy) const {
  const auto found = texts_.find(textHash);
  if (found == texts_.end()) return true;
  const auto events = found->second.find(copy);
  // Without a counted event the SigsDB file alone speaks for the copy, so it stays live.
  if (events == found->second.end() || !Named(events->second, nullptr)) return true;
  return !LiveAdds(events->second, nullptr).empty();
}

bool ChangeHistory::Names(std::uint64_t textHash, std::uint32_t copy) const {
  const auto found = texts_.find(textHash);
  if (found == texts_.end()) return false;
  const auto events = found->second.find(copy);
  return events != found->second.end() && Named(events->second, nullptr);
}

std::size_t ChangeHistory::LiveNamedCopies(std::uint64_t textHash) const {
  const auto found = texts_.find(textHash);
  return found == texts_.end() ? 0 : LiveNamedCopies(found->second, nullptr).size();
}

std::vector<NamedSig> ChangeHistory::LiveNamed() const {
  std::vector<NamedSig> live;
  for (const auto& [textHash, copies] : texts_) {
    for (const auto& [copy, events] : copies) {
      const std::vector<const Add*> adds = LiveAdds(events, nullptr);
      if (adds.empty()) continue;
      // Several machines may have added the same copy. The lowest clock, then the lowest tag,
      // picks the same add whatever order the logs were read in.
      const Add* first = *std::min_element(adds.begin(), adds.end(), [](const Add* a, const Add* b) {
        return std::tie(a->Clock, a->Tag) < std::tie(b->Clock, b->Tag);
      });
      // The text is a view into the stored record, so the result must not outlive this history.
      live.push_back({textHash, copy, *first->Text, first->AfterHash, first->AfterLength, first->Clock, first->Tag});
    }
  }
  // texts_ has no order of its own. By clock, a sig comes after those its machine already knew
  // when it was added.
  std::sort(live.begin(), live.end(),
            [](const NamedSig& a, const NamedSig& b) { return std::tie(a.Clock, a.Tag) < std::tie(b.Clock, b.Tag); });
  return live;
}

ChangeRecord ChangeHistory::Added(const MachineId& machine, LogVector& scope, std::string_view text,
                                  const std::optional<std::string_view>& after, std::size_t copiesBefore) {
  ChangeRecord record = Next(machine, ChangeKind::Add);
  record.TextHash = TextHash(text);
  if (after) {
    record.AfterHash = TextHash(*after);
    record.AfterLength = static_cast<std::uint32_t>(after->size());
  }
  record.Text = std::string(text);
  const auto found = texts_.find(record.TextHash);
  const Copies* copies = found == texts_.end() ? nullptr : &found->second;
  // A new number: past the copies the state holds without a name, which
  // take the first numbers no event in it names.
  const std::size_t named = copies == nullptr ? 0 : LiveNamedCopies(*copies, &scope).size();
  // Held at 0, since the unsigned difference would wrap if the caller counted fewer copies than
  // the events name.
  const std::size_t unnamed = copiesBefore > named ? copiesBefore - named : 0;
  // With three copies before and only copy 0 named, skip starts at 2 and passes 1 and 2, giving 3.
  // If an event outside the scope already names 3, the next round tries 4.
  for (std::size_t skip = unnamed;; ++skip) {
    record.Copy = UnnamedCopy(copies, skip, &scope);
    // Never a number some event names, in this state or not.
    if (copies == nullptr || copies->count(record.Copy) == 0) break;
  }
  // The scope must hold the new event, or the next call in this state would not count it and could
  // choose from stale copies.
  scope[machine] = record.Seq;
  Take(machine, record);
  return record;
}

ChangeRecord ChangeHistory::Deleted(const MachineId& machine, LogVector& scope, std::string_view text) {
  ChangeRecord record = Next(machine, ChangeKind::Delete);
  record.TextHash = TextHash(text);
  record.TextLength = static_cast<std::uint32_t>(text.size());
  const auto found = texts_.find(record.TextHash);
  const Copies* copies = found == texts_.end() ? nullptr : &found->second;
  const std::vector<std::uint32_t> named =
      copies == nullptr ? std::vector<std::uint32_t>() : LiveNamedCopies(*copies, &scope);
  // The highest live named copy goes first. With none, the lowest unnamed number is taken, and
  // Covered stays empty, which LiveAdds reads as covering every add of that copy.
  record.Copy = named.empty() ? UnnamedCopy(copies, 0, &scope) : named.back();
  if (!named.empty())
    for (const Add* add : LiveAdds(copies->at(record.Copy), &scope)) record.Covered.push_back(add->Tag);
  scope[machine] = record.Seq;
  Take(machine, record);
  return record;
}

// Takes no scope, because an undone event drops out of all states at once. The number must be one
// of this same machine's, as Take pairs it with the machine that logs the Undo.
ChangeRecord ChangeHistory::Undone(const MachineId& machine, std::uint64_t seq) {
  ChangeRecord record = Next(machine, ChangeKind::Undo);
  record.Undone = seq;
  Take(machine, record);
  return record;
}

// Its clock is past all others taken so far, so HeldByFile prefers it to earlier records of the
// same bytes.
ChangeRecord ChangeHistory::Seen(const MachineId& machine, std::uint64_t fileHash, const LogVector& holds) {
  ChangeRecord record = Next(machine, ChangeKind::Seen);
  record.FileHash = fileHash;
  record.Holds = holds;
  Take(machine, record);
  return record;
}

}  // namespace tessivo
