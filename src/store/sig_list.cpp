#include "store/sig_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/change_recording.h"
#include "store/sdb_format.h"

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

bool InChain(const SigList& list, const TSigRecord* record) {
  return record != nullptr && record != list.Placeholder.get();
}

void GiveOwnText(TSigRecord& record, std::string_view text) {
  auto bytes = std::make_unique_for_overwrite<char[]>(text.size());
  if (!text.empty()) std::memcpy(bytes.get(), text.data(), text.size());
  record.Text = std::string_view(bytes.get(), text.size());
  record.OwnText = std::move(bytes);
}

SigRecordLink NewPlaceholder() {
  SigRecordLink placeholder(new TSigRecord);
  placeholder->Text = kNoSigsText;
  return placeholder;
}

// Writes the records as AppendSdbRecord stores them. Loaded records that
// follow each other in the buffer are the very bytes the writer would store,
// so they go out as one piece, straight from it: a save of a large collection
// then copies nothing it does not have to. Two loaded texts with exactly the
// byte of a NUL between them (none after one of 1201 bytes) are neighbours in
// the file, split there by the load, so only the end of each run is looked at
// in the buffer: the walk touches the records, not the bytes of every text.
template <typename Out>
void WriteSigs(const SigList& list, Out& out) {
  const std::string_view loaded = list.Arena.bytes.view();
  const char* runStart = nullptr;
  const char* runEnd = nullptr;  // the end of the last text of the run
  bool lastHasNul = false;       // the last text of the run is stored with a NUL after it
  const auto closeRun = [&] {
    if (runStart == nullptr) return;
    const bool nulInBuffer = lastHasNul && runEnd < loaded.data() + loaded.size() && *runEnd == '\0';
    out.append(std::string_view(runStart, static_cast<std::size_t>(runEnd - runStart) + (nulInBuffer ? 1 : 0)));
    if (lastHasNul && !nulInBuffer) out.push_back('\0');
    runStart = nullptr;
  };
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    const std::string_view text = r->Text;
    if (!IsLoadedText(*r, loaded)) {
      closeRun();
      AppendSdbRecord(out, text);
      continue;
    }
    if (runStart == nullptr || text.data() != runEnd + (lastHasNul ? 1 : 0)) {
      closeRun();
      runStart = text.data();
    }
    runEnd = text.data() + text.size();
    lastHasNul = text.size() < kMaxStoredSigLength;
  }
  closeRun();
  out.append(list.DataAfterEndMark);
}

}  // namespace

bool IsLoadedText(const TSigRecord& record, std::string_view loaded) {
  if (!record.FromPool || record.OwnText) return false;
  const auto from = reinterpret_cast<std::uintptr_t>(loaded.data());
  const auto at = reinterpret_cast<std::uintptr_t>(record.Text.data());
  return at >= from && at - from <= loaded.size() && loaded.size() - (at - from) >= record.Text.size();
}

void ReleaseSigRecord::operator()(TSigRecord* record) const noexcept {
  if (record->FromPool) {
    record->~TSigRecord();  // the pool keeps the memory until the list is freed
  } else {
    delete record;
  }
}

SigRecordLink NewSigRecord(std::string_view text) {
  SigRecordLink record(new TSigRecord);
  GiveOwnText(*record, text);
  return record;
}

void LoadArena::Reserve(std::size_t records) {
  blocks_.push_back(AllocateLarge(records * sizeof(TSigRecord)));
  usedInLast_ = 0;
  lastBlockRecords_ = records;
}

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
  bytes = ByteBuffer();
}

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

void MoveSigs(SigList& to, SigList& from) {
  FreeSigs(to);
  to.FirstSig = std::move(from.FirstSig);
  to.CurrentSig = std::exchange(from.CurrentSig, nullptr);
  to.SigCount = std::exchange(from.SigCount, 0);
  to.SDBFile = from.SDBFile;
  to.Placeholder = std::move(from.Placeholder);
  to.ReadIncompletely = from.ReadIncompletely;
  to.DataAfterEndMark = std::exchange(from.DataAfterEndMark, {});
  to.Arena = std::move(from.Arena);
  to.LoadedHash = from.LoadedHash;
  to.ReadFrom = from.ReadFrom;
  to.Pending = std::move(from.Pending);
  to.Holds = std::move(from.Holds);
  FreeSigs(from);
}

void LoadSigs(SigList& list, const ReadFailureReport& report) {
  FreeSigs(list);  // callers free first; this only guards against a forgotten release
  list.SigCount = 0;
  list.ReadIncompletely = true;  // until the whole file has been read
  if (!list.SDBFile) throw IOError(iocode::FileNotAssigned);
  BufferReadResult read = ReadFileIntoBuffer(*list.SDBFile);
  list.Arena.bytes = std::move(read.data);
  list.ReadFrom = read.identity;

  const std::string_view all = list.Arena.bytes.view();
  const std::string_view data = DataBeforeCtrlZ(all);
  list.DataAfterEndMark = all.substr(data.size());
  // A Ctrl-Z before the failed read ends the records anyway: the failure does
  // not cut one, but what follows the Ctrl-Z was not read whole.
  const int failure = list.DataAfterEndMark.empty() ? read.errorCode : 0;

  // Counting first costs a walk over bytes already in the cache and gives the
  // pool one block of the right size: fresh memory costs more than the walk.
  std::size_t records = 0;
  ForEachSdbRecordOfData(data, [&records](std::string_view) { ++records; });
  if (records > 0) list.Arena.Reserve(records);

  SigRecordLink* link = &list.FirstSig;
  TSigRecord* last = nullptr;
  bool lastIsOpen = false;  // the last record ran into the end of what was read
  ForEachSdbRecordOfData(data, [&](std::string_view text) {
    TSigRecord* record = list.Arena.NewRecord(text);
    record->Prev = last;
    link->reset(record);
    last = record;
    link = &record->Next;
    ++list.SigCount;
    lastIsOpen = text.data() + text.size() == data.data() + data.size() && text.size() < kMaxStoredSigLength;
  });
  if (failure != 0 && lastIsOpen) {
    if (last == list.FirstSig.get()) {
      // The first record keeps what was read of it; the failed byte is reported.
      if (report) report(failure);
    } else {
      // A later record cut by the failure is dropped, so every record is whole.
      last = last->Prev;
      last->Next.reset();
      --list.SigCount;
    }
  }
  if (last != nullptr) {
    list.CurrentSig = last;
  } else if (failure == 0) {
    list.Placeholder = NewPlaceholder();
    list.CurrentSig = list.Placeholder.get();
  }
  if (failure != 0) throw IOError(failure, *list.SDBFile);
  list.ReadIncompletely = read.errorCode != 0;
  list.LoadedHash = HashSdbBytes(all);
  if (!list.ReadIncompletely) CatchUpWithChangeLogs(list);
}

std::string SerializeSigs(const SigList& list) {
  std::string out;
  WriteSigs(list, out);
  return out;
}

bool HasDataAfterEndMark(const SigList& list) { return !list.DataAfterEndMark.empty(); }

std::string EndMarkNotice(const std::string& sdbFile) {
  return "The sigs database " + sdbFile +
         " holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps it unchanged.";
}

SdbVersion SaveSigs(SigList& list) {
  if (!list.SDBFile) throw IOError(iocode::FileNotAssigned);
  if (list.ReadIncompletely)
    throw AppError("The sigs database " + *list.SDBFile +
                   " could not be read completely, so it is not written over: load it again first");
  RecordedSave recorded(list);
  const std::int64_t startedAt = StampClockNow();
  std::uint64_t hash = 0;
  try {
    WriteOverFileRead(
        *list.SDBFile,
        [&list, &hash](ByteSink& sink) {
          SdbHashingSink out(sink);
          WriteSigs(list, out);
          hash = out.Done();
        },
        FileRead{list.ReadFrom});
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) {
      recorded.Failed();
      throw;
    }
    recorded.Written(hash);
    list.ReadFrom = WrittenSdbVersion(*list.SDBFile, startedAt, hash).identity;
    throw;
  } catch (...) {
    recorded.Failed();
    throw;
  }
  recorded.Written(hash);
  const SdbVersion written = WrittenSdbVersion(*list.SDBFile, startedAt, hash);
  list.ReadFrom = written.identity;
  list.LoadedHash = hash;
  return written;
}

TSigRecord* LastSig(const SigList& list) {
  TSigRecord* r = list.FirstSig.get();
  while (r != nullptr && r->Next) r = r->Next.get();
  return r;
}

namespace {

void NoteInsert(SigList& list, const TSigRecord& record) {
  std::optional<std::string> after;
  if (record.Prev != nullptr) after = std::string(record.Prev->Text);
  list.Pending.push_back({true, std::string(record.Text), std::move(after)});
}

}  // namespace

TSigRecord* InsertAfterCurrent(SigList& list, std::string_view text) {
  TSigRecord* inserted = InsertAfterCurrentUnnoted(list, text);
  NoteInsert(list, *inserted);
  return inserted;
}

TSigRecord* InsertAfterCurrentUnnoted(SigList& list, std::string_view text) {
  ++list.SigCount;
  if (!list.FirstSig) {
    // The placeholder becomes the only record of the list.
    SigRecordLink only = list.Placeholder ? std::move(list.Placeholder) : SigRecordLink(new TSigRecord);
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
  record->Next = std::move(after->Next);
  if (record->Next) record->Next->Prev = record.get();
  after->Next = std::move(record);
  list.CurrentSig = after->Next.get();
  return list.CurrentSig;
}

TSigRecord* InsertFirst(SigList& list, std::string_view text) {
  TSigRecord* inserted = InsertFirstUnnoted(list, text);
  NoteInsert(list, *inserted);
  return inserted;
}

TSigRecord* InsertFirstUnnoted(SigList& list, std::string_view text) {
  if (!list.FirstSig) return InsertAfterCurrentUnnoted(list, text);
  ++list.SigCount;
  SigRecordLink record = NewSigRecord(text);
  record->Next = std::move(list.FirstSig);
  record->Next->Prev = record.get();
  list.FirstSig = std::move(record);
  list.CurrentSig = list.FirstSig.get();
  return list.CurrentSig;
}

DeleteCase DeleteCurrent(SigList& list) {
  list.Pending.push_back({false, std::string(list.CurrentSig->Text), std::nullopt});
  return DeleteCurrentUnnoted(list);
}

DeleteCase DeleteCurrentUnnoted(SigList& list) {
  TSigRecord* doomed = list.CurrentSig;
  TSigRecord* prev = doomed->Prev;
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
