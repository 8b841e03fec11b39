/*
 * Keeps the sig chain linked, counted and pointed at correctly while sigs are loaded, inserted,
 * deleted or moved between lists. Loaded records are built in the blocks of LoadArena and view its
 * bytes; later ones sit on the heap with their own copy, and FromPool tells the deleter which is
 * which. Records must therefore end before their arena is cleared. Inserts and deletes come in
 * pairs: an unnoted routine does the linking, and its wrapper adds the entry in Pending.
 */
#include "store/sig_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "store/sigsdb_format.h"

namespace tessivo {
namespace {

// Records per pool block: small for a small file, capped so that the unused
// end of the last block stays small on a large one.
constexpr std::size_t kFirstBlockRecords = 1024;
// A block of at most 4 MiB: two whole huge pages.
constexpr std::size_t kMaxBlockRecords = (std::size_t{4} << 20) / sizeof(TSigRecord);

// Releases a chain one record at a time; letting the links recurse would
// overflow the stack on a large collection.
void ReleaseChain(SigRecordLink& head) {
  while (head) head = std::move(head->Next);
}

// Does not walk the chain: whatever is neither null nor the placeholder is taken to be in it.
bool InChain(const SigList& list, const TSigRecord* record) {
  return record != nullptr && record != list.Placeholder.get();
}

// The copy is complete before OwnText is replaced, so text may even view the record's old bytes.
void GiveOwnText(TSigRecord& record, std::string_view text) {
  auto bytes = std::make_unique_for_overwrite<char[]>(text.size());
  if (!text.empty()) std::memcpy(bytes.get(), text.data(), text.size());
  record.Text = std::string_view(bytes.get(), text.size());
  record.OwnText = std::move(bytes);
}

}  // namespace

// Compares addresses as integers, since ordering pointers into unrelated buffers is unspecified.
// Subtracting instead of adding avoids overflow: with 100 loaded bytes, a text of 3 at offset 98
// fails because only 2 remain.
bool IsLoadedText(const TSigRecord& record, std::string_view loaded) {
  if (!record.FromPool || record.OwnText) return false;
  const auto from = reinterpret_cast<std::uintptr_t>(loaded.data());
  const auto at = reinterpret_cast<std::uintptr_t>(record.Text.data());
  return at >= from && at - from <= loaded.size() && loaded.size() - (at - from) >= record.Text.size();
}

void ReleaseSigRecord::operator()(TSigRecord* record) const noexcept {
  if (record->FromPool) {
    // Still needed, as it frees OwnText and the successor link.
    record->~TSigRecord();  // the pool keeps the memory until the list is freed
  } else {
    delete record;
  }
}

SigRecordLink NewPlaceholder() {
  SigRecordLink placeholder(new TSigRecord);
  placeholder->Text = kNoSigsText;
  return placeholder;
}

SigRecordLink NewSigRecord(std::string_view text) {
  SigRecordLink record(new TSigRecord);
  GiveOwnText(*record, text);
  return record;
}

// Abandons whatever room the previous block has left; records already there stay where they are.
void LoadArena::Reserve(std::size_t records) {
  blocks_.push_back(AllocateLarge(records * sizeof(TSigRecord)));
  usedInLast_ = 0;
  lastBlockRecords_ = records;
}

// The result is not owned yet: the caller has to put it into a SigRecordLink. Blocks double from
// 1024 to 2048 and so on up to the cap; after Reserve(3000) the next one holds 6000.
TSigRecord* LoadArena::NewRecord(std::string_view text) {
  if (usedInLast_ == lastBlockRecords_)
    Reserve(blocks_.empty() ? kFirstBlockRecords : std::min(kMaxBlockRecords, 2 * lastBlockRecords_));
  void* slot = blocks_.back().get() + usedInLast_++ * sizeof(TSigRecord);
  auto* record = new (slot) TSigRecord;
  record->Text = text;
  record->FromPool = true;
  return record;
}

void LoadArena::Clear() {
  blocks_.clear();
  usedInLast_ = 0;
  lastBlockRecords_ = 0;
  Bytes = ByteBuffer();
}

// Members are destroyed in reverse order, so Arena would go before FirstSig and take the pool
// records' memory with it. The chain has to end here first.
SigList::~SigList() { ReleaseChain(FirstSig); }

void FreeSigs(SigList& list) {
  if (InChain(list, list.CurrentSig)) list.CurrentSig = nullptr;
  ReleaseChain(list.FirstSig);
  list.DataAfterEndMark = {};
  list.Arena.Clear();
  list.LoadedHash = 0;
  list.ReadFrom.reset();
  list.Pending.clear();
  list.Holds.clear();
}

// The two must be different lists, as the first step empties to.
void MoveSigs(SigList& to, SigList& from) {
  FreeSigs(to);
  to.FirstSig = std::move(from.FirstSig);
  to.CurrentSig = std::exchange(from.CurrentSig, nullptr);
  to.SigCount = std::exchange(from.SigCount, 0);
  to.SDBFile = from.SDBFile;
  to.Placeholder = std::move(from.Placeholder);
  to.ReadIncompletely = from.ReadIncompletely;
  to.DataAfterEndMark = std::exchange(from.DataAfterEndMark, {});
  // The move copies the arena's plain counters; the closing FreeSigs(from) zeroes them, so from
  // does not count on blocks it gave away.
  to.Arena = std::move(from.Arena);
  to.LoadedHash = from.LoadedHash;
  to.ReadFrom = from.ReadFrom;
  to.Pending = std::move(from.Pending);
  to.Holds = std::move(from.Holds);
  FreeSigs(from);
}

TSigRecord* LastSig(const SigList& list) {
  TSigRecord* r = list.FirstSig.get();
  while (r != nullptr && r->Next) r = r->Next.get();
  return r;
}

namespace {

// Runs once the record is linked, because Prev supplies After: "b" put behind "a" is noted as
// {true, "b", "a"}. The strings are copies, so the note outlives the records.
void NoteInsert(SigList& list, const TSigRecord& record) {
  std::optional<std::string> after;
  if (record.Prev != nullptr) after = std::string(record.Prev->Text);
  list.Pending.push_back({true, std::string(record.Text), std::move(after)});
}

TSigRecord* InsertAfterCurrentUnnoted(SigList& list, std::string_view text) {
  ++list.SigCount;
  if (!list.FirstSig) {
    // The placeholder becomes the only record of the list.
    SigRecordLink only = list.Placeholder ? std::move(list.Placeholder) : SigRecordLink(new TSigRecord);
    // Reusing the placeholder's record keeps pointers to it valid.
    GiveOwnText(*only, text);
    only->Next.reset();
    only->Prev = nullptr;
    list.FirstSig = std::move(only);
    list.CurrentSig = list.FirstSig.get();
    return list.CurrentSig;
  }
  TSigRecord* after = list.CurrentSig;
  SigRecordLink record = NewSigRecord(text);
  record->Prev = after;
  // The old successor must be taken over before after->Next is overwritten, or the rest of the
  // chain would be released.
  record->Next = std::move(after->Next);
  if (record->Next) record->Next->Prev = record.get();
  after->Next = std::move(record);
  list.CurrentSig = after->Next.get();
  return list.CurrentSig;
}

TSigRecord* InsertFirstUnnoted(SigList& list, std::string_view text) {
  // An empty chain has no head to relink, and the other routine handles the placeholder.
  if (!list.FirstSig) return InsertAfterCurrentUnnoted(list, text);
  ++list.SigCount;
  SigRecordLink record = NewSigRecord(text);
  record->Next = std::move(list.FirstSig);
  record->Next->Prev = record.get();
  list.FirstSig = std::move(record);
  list.CurrentSig = list.FirstSig.get();
  return list.CurrentSig;
}

}  // namespace

TSigRecord* InsertAfterCurrent(SigList& list, std::string_view text) {
  TSigRecord* inserted = InsertAfterCurrentUnnoted(list, text);
  NoteInsert(list, *inserted);
  return inserted;
}

TSigRecord* InsertAfterRecord(SigList& list, TSigRecord* after, std::string_view text) {
  TSigRecord* inserted = InsertAfterRecordUnnoted(list, after, text);
  NoteInsert(list, *inserted);
  return inserted;
}

TSigRecord* InsertAfterRecordUnnoted(SigList& list, TSigRecord* after, std::string_view text) {
  if (after == nullptr) return InsertFirstUnnoted(list, text);
  list.CurrentSig = after;
  return InsertAfterCurrentUnnoted(list, text);
}

DeleteCase DeleteCurrent(SigList& list) {
  // Noted first, while the text still exists.
  list.Pending.push_back({false, std::string(list.CurrentSig->Text), std::nullopt});
  return DeleteCurrentUnnoted(list);
}

DeleteCase DeleteCurrentUnnoted(SigList& list) {
  TSigRecord* doomed = list.CurrentSig;
  TSigRecord* prev = doomed->Prev;
  // Read now, because unlinking empties doomed->Next.
  const bool hasNext = static_cast<bool>(doomed->Next);
  --list.SigCount;
  if (prev == nullptr && !hasNext) {
    // The only record turns into the placeholder.
    list.FirstSig.reset();
    list.Placeholder = NewPlaceholder();
    list.CurrentSig = list.Placeholder.get();
    return DeleteCase::Only;
  }
  SigRecordLink& owner = prev ? prev->Next : list.FirstSig;
  // Holds the record until return; its successor is moved out, so only this one ends. Deleting b
  // from a, b, c leaves a owning c and c.Prev at a.
  SigRecordLink removed = std::move(owner);
  owner = std::move(removed->Next);
  if (owner) owner->Prev = prev;
  if (prev == nullptr) {
    list.CurrentSig = list.FirstSig.get();
    return DeleteCase::First;
  }
  list.CurrentSig = prev;
  return hasNext ? DeleteCase::Middle : DeleteCase::Last;
}

}  // namespace tessivo
