#include "store/sig_list.h"

#include <utility>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/report_io_error.h"
#include "store/sdb_format.h"

namespace tessivo {
namespace {

// Releases a chain one record at a time; letting unique_ptr recurse would
// overflow the stack on a large collection.
void ReleaseChain(std::unique_ptr<TSigRecord>& head) {
  while (head) head = std::move(head->Next);
}

bool InChain(const SigList& list, const TSigRecord* record) {
  return record != nullptr && record != list.Placeholder.get();
}

}  // namespace

SigList::~SigList() { ReleaseChain(FirstSig); }

void FreeSigs(SigList& list) {
  if (InChain(list, list.CurrentSig)) list.CurrentSig = nullptr;
  ReleaseChain(list.FirstSig);
}

void LoadSigs(SigList& list) {
  FreeSigs(list);  // callers free first; this only guards against a forgotten release
  list.SigCount = 0;
  list.ReadIncompletely = true;  // until the whole file has been read
  if (!list.SDBFile) throw IOError(iocode::FileNotAssigned);
  ReadResult read = ReadFileBytes(*list.SDBFile);

  const std::string_view data = DataBeforeCtrlZ(read.data);
  // A Ctrl-Z before the failed read ends the data anyway: the failure does not count.
  const int failure = data.size() < read.data.size() ? 0 : read.errorCode;

  std::unique_ptr<TSigRecord>* link = &list.FirstSig;
  TSigRecord* last = nullptr;
  bool lastIsOpen = false;  // the last record ran into the end of what was read
  ForEachSdbRecord(data, [&](std::string_view text) {
    auto record = std::make_unique<TSigRecord>();
    record->Text.assign(text);
    record->Prev = last;
    last = record.get();
    *link = std::move(record);
    link = &last->Next;
    ++list.SigCount;
    lastIsOpen = text.data() + text.size() == data.data() + data.size() && text.size() < kMaxStoredSigLength;
  });
  if (failure != 0 && lastIsOpen) {
    if (last == list.FirstSig.get()) {
      // The first record keeps what was read of it; the failed byte is reported.
      ReportIOError(failure);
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
    list.Placeholder = std::make_unique<TSigRecord>(TSigRecord{kNoSigsText, nullptr, nullptr});
    list.CurrentSig = list.Placeholder.get();
  }
  if (failure != 0) throw IOError(failure, *list.SDBFile);
  list.ReadIncompletely = false;
}

std::string SerializeSigs(const SigList& list) {
  std::string out;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) AppendSdbRecord(out, r->Text);
  return out;
}

void SaveSigs(const SigList& list) {
  if (!list.SDBFile) throw IOError(iocode::FileNotAssigned);
  if (list.ReadIncompletely)
    throw AppError("The sigs database " + *list.SDBFile +
                   " could not be read completely, so it is not written over: load it again first");
  WriteFileAtomically(*list.SDBFile, SerializeSigs(list));
}

TSigRecord* LastSig(const SigList& list) {
  TSigRecord* r = list.FirstSig.get();
  while (r != nullptr && r->Next) r = r->Next.get();
  return r;
}

TSigRecord* InsertAfterCurrent(SigList& list, std::string text) {
  if (!list.FirstSig) {
    // The placeholder becomes the only record of the list.
    auto only = list.Placeholder ? std::move(list.Placeholder) : std::make_unique<TSigRecord>();
    only->Text = std::move(text);
    only->Next.reset();
    only->Prev = nullptr;
    list.FirstSig = std::move(only);
    list.CurrentSig = list.FirstSig.get();
    return list.CurrentSig;
  }
  TSigRecord* after = list.CurrentSig;
  auto record = std::make_unique<TSigRecord>();
  record->Text = std::move(text);
  record->Prev = after;
  record->Next = std::move(after->Next);
  if (record->Next) record->Next->Prev = record.get();
  after->Next = std::move(record);
  list.CurrentSig = after->Next.get();
  return list.CurrentSig;
}

DeleteCase DeleteCurrent(SigList& list) {
  TSigRecord* doomed = list.CurrentSig;
  TSigRecord* prev = doomed->Prev;
  const bool hasNext = static_cast<bool>(doomed->Next);
  --list.SigCount;
  if (prev == nullptr && !hasNext) {
    // The only record turns into the placeholder.
    list.Placeholder = std::move(list.FirstSig);
    list.Placeholder->Text = kNoSigsText;
    list.CurrentSig = list.Placeholder.get();
    return DeleteCase::Only;
  }
  std::unique_ptr<TSigRecord>& owner = prev ? prev->Next : list.FirstSig;
  std::unique_ptr<TSigRecord> removed = std::move(owner);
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
