/*
 * Brings a list to the state the change history describes, in two passes. The first walks the
 * list, gives each copy of a named text its copy number and removes those no longer live. The
 * second inserts the live named sigs that the first did not meet, placed by the records it
 * remembered.
 */
#include "store/collection_replay.h"

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tessivo {
namespace {

// Removes record from the list; the current sig stays unless it is record.
void Remove(SigList& list, TSigRecord* record) {
  // DeleteCurrentUnnoted works on CurrentSig, so record is made current for the call.
  TSigRecord* const shown = list.CurrentSig;
  list.CurrentSig = record;
  DeleteCurrentUnnoted(list);
  if (shown != record) list.CurrentSig = shown;
}

// Inserts text after record (first when none); the current sig stays.
TSigRecord* InsertAfter(SigList& list, TSigRecord* record, std::string_view text) {
  TSigRecord* const shown = list.CurrentSig;
  TSigRecord* inserted = InsertAfterRecordUnnoted(list, record, text);
  // The placeholder of an empty list became the new record itself.
  list.CurrentSig = shown != nullptr ? shown : inserted;
  return inserted;
}

}  // namespace

void ReplayOnto(SigList& list, const ChangeHistory& history, const LogVector* holds) {
  list.Holds = history.All();
  if (history.NamesNoSig()) return;
  std::vector<ListChange> pending = std::move(list.Pending);

  const std::vector<NamedSig> named = history.LiveNamed();
  std::unordered_set<std::uint64_t> followed;  // texts a sig to bring in follows
  for (const NamedSig& sig : named)
    if (sig.AfterHash != 0) followed.insert(sig.AfterHash);
  std::unordered_map<std::uint64_t, TSigRecord*> firstOf;
  std::unordered_map<std::uint64_t, std::size_t> copiesSeen;
  std::set<std::pair<std::uint64_t, std::uint32_t>> present;

  TSigRecord* last = nullptr;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr;) {
    TSigRecord* const next = r->Next.get();
    if (!history.MayMatter(r->Text.size())) {
      last = r;
      r = next;
      continue;
    }
    const std::uint64_t hash = TextHash(r->Text);
    if (history.NamesText(hash)) {
      // The first copy met in list order is passed as 0, the next as 1, and so on.
      const std::uint32_t copy = history.CopyAt(hash, copiesSeen[hash]++, holds);
      if (!history.LiveNow(hash, copy)) {
        Remove(list, r);
        r = next;
        continue;
      }
      present.insert({hash, copy});
    }
    // Removed records do not get here, so firstOf and last point only to records still in the
    // list.
    if (followed.count(hash) != 0) firstOf.emplace(hash, r);
    last = r;
    r = next;
  }

  for (const NamedSig& sig : named) {
    if (present.count({sig.TextHash, sig.Copy}) != 0) continue;
    TSigRecord* after = nullptr;
    if (sig.AfterHash != 0) {
      const auto found = firstOf.find(sig.AfterHash);
      after = found != firstOf.end() ? found->second : last;
    }
    TSigRecord* inserted = InsertAfter(list, after, sig.Text);
    // With A, B in the list, X after A gives A, X, B and last stays B; a later sig after A lands
    // before X. In an empty list both are null and the new record becomes last.
    if (after == last) last = inserted;
    if (followed.count(sig.TextHash) != 0) firstOf.emplace(sig.TextHash, inserted);
  }
  list.Pending = std::move(pending);
}

}  // namespace tessivo
