/*
 * Shortens a log in one pass over its older records. Compaction asks the history for the fate of
 * each add and delete, and CompactedLog sorts the records into short events, records kept whole
 * and records dropped. The result is rebuilt as Compacted records first, then the whole ones, then
 * the untouched newest ones.
 */
#include "store/log_compaction.h"

#include <algorithm>

namespace tessivo {
namespace {

// The newest records stay as they were written: they carry this machine's
// highest numbers and clock, and a failed save may still undo them.
constexpr std::size_t kLeftWhole = 16;
// Well under the largest record a log takes (29 bytes an event at most).
constexpr std::size_t kEventsPerRecord = 30000;

// Short turns a record into a CompactedEvent, which has no text and no list of covered adds. Gone
// is given to adds only.
enum class Fate { Whole, Short, Gone };

// Keeps references to the history and the machine, so both must outlive it.
class Compaction {
 public:
  Compaction(const ChangeHistory& history, const MachineId& machine)
      : history_(history), machine_(machine), seen_(history.KnownHeldEverywhere()) {
    const auto mine = seen_.find(machine);
    // A machine missing from the vector counts as 0, so its records numbered above 0 all stay
    // whole.
    seenHere_ = mine == seen_.end() ? 0 : mine->second;
  }

  Fate Of(ChangeKind kind, std::uint64_t seq, std::uint64_t textHash, std::uint32_t copy,
          const std::vector<ChangeTag>& covered) const {
    // An event not yet known to be held everywhere, or one that was undone, is never shortened.
    if (seq > seenHere_ || history_.IsUndone({machine_, seq})) return Fate::Whole;
    const bool live = history_.LiveNow(textHash, copy);
    if (kind == ChangeKind::Add) {
      if (live) return Fate::Short;
      // Being deleted here is not enough: until the deletes are seen everywhere, the add must
      // stay.
      return history_.DeletesSeenBy(textHash, copy, seen_) ? Fate::Gone : Fate::Whole;
    }
    return !live && history_.CoversEveryAdd(textHash, copy, covered) ? Fate::Short : Fate::Whole;
  }

 private:
  const ChangeHistory& history_;
  const MachineId& machine_;
  const LogVector seen_;
  std::uint64_t seenHere_ = 0;
};

// An add has its length in its text, which the short form loses; other kinds carry it in
// TextLength.
std::uint32_t LengthOf(const ChangeRecord& record) {
  return record.Kind == ChangeKind::Add ? static_cast<std::uint32_t>(record.Text.size()) : record.TextLength;
}

}  // namespace

std::optional<std::vector<ChangeRecord>> CompactedLog(const ChangeHistory& history, const MachineId& machine,
                                                      const std::vector<ChangeRecord>& records) {
  if (records.size() <= kLeftWhole) return std::nullopt;
  // With 20 records this is 4: records 0 to 3 may be shortened, 4 to 19 are copied as they are.
  const std::size_t recentFrom = records.size() - kLeftWhole;
  std::size_t newestSeen = records.size();
  // Searches the recent records too: when the newest Seen is among them, every older one goes.
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].Kind == ChangeKind::Seen) newestSeen = i;

  const Compaction compaction(history, machine);
  ChangeRecord summary;  // the highest number and clock of the records compacted
  summary.Kind = ChangeKind::Compacted;
  std::vector<CompactedEvent> events;
  std::vector<ChangeRecord> whole;
  bool shortened = false;
  for (std::size_t i = 0; i < recentFrom; ++i) {
    const ChangeRecord& record = records[i];
    summary.Clock = std::max(summary.Clock, record.Clock);
    if (record.Kind == ChangeKind::Seen) {
      if (i == newestSeen) whole.push_back(record);
      shortened = shortened || i != newestSeen;
      continue;
    }
    // Undone and dropped records count as well, so the highest number survives even when its
    // record does not.
    summary.Seq = std::max(summary.Seq, record.Seq);
    if (record.Kind == ChangeKind::Undo) {
      whole.push_back(record);
      continue;
    }
    if (record.Kind == ChangeKind::Compacted) {
      for (const CompactedEvent& event : record.Compacted) {
        // These events have no covered list left, so only Gone matters; Whole and Short both carry
        // the event over unchanged.
        if (compaction.Of(event.Kind, event.Seq, event.TextHash, event.Copy, {}) == Fate::Gone) shortened = true;
        else events.push_back(event);
      }
      continue;
    }
    switch (compaction.Of(record.Kind, record.Seq, record.TextHash, record.Copy, record.Covered)) {
      case Fate::Whole: whole.push_back(record); break;
      case Fate::Gone: shortened = true; break;
      case Fate::Short:
        events.push_back({record.Kind, record.Seq, record.TextHash, LengthOf(record), record.Copy});
        shortened = true;
        break;
    }
  }
  // Merging earlier Compacted records alone is no gain, so the log is then left as it is.
  if (!shortened) return std::nullopt;

  std::vector<ChangeRecord> kept;
  // Splits the events so that no record grows too large: 70000 events give records of 30000, 30000
  // and 10000. With no events, one empty record is still made to carry the summary's number and
  // clock.
  for (std::size_t from = 0; from < events.size() || kept.empty(); from += kEventsPerRecord) {
    ChangeRecord part = summary;
    const std::size_t to = std::min(events.size(), from + kEventsPerRecord);
    part.Compacted.assign(events.begin() + static_cast<std::ptrdiff_t>(from),
                          events.begin() + static_cast<std::ptrdiff_t>(to));
    kept.push_back(std::move(part));
  }
  kept.insert(kept.end(), std::make_move_iterator(whole.begin()), std::make_move_iterator(whole.end()));
  kept.insert(kept.end(), records.begin() + static_cast<std::ptrdiff_t>(recentFrom), records.end());
  return kept;
}

}  // namespace tessivo
