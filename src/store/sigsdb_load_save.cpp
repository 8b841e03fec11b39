#include "store/sigsdb_load_save.h"

#include <cstdint>
#include <string>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/change_recording.h"
#include "store/sigsdb_format.h"

namespace tessivo {
namespace {

// Writes the records as AppendSigsDBRecord stores them. Loaded records that
// follow each other in the buffer are the very bytes the writer would store,
// so they go out as one piece, straight from it: a save of a large collection
// then copies nothing it does not have to. Two loaded texts with exactly the
// byte of a NUL between them (none after one of 1201 bytes) are neighbours in
// the file, split there by the load, so only the end of each run is looked at
// in the buffer: the walk touches the records, not the bytes of every text.
template <typename Out>
void WriteSigs(const SigList& list, Out& out) {
  const std::string_view loaded = list.Arena.Bytes.view();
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
      AppendSigsDBRecord(out, text);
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

void LoadSigs(SigList& list, const ReadFailureReport& report) {
  FreeSigs(list);  // callers free first; this only guards against a forgotten release
  list.SigCount = 0;
  list.ReadIncompletely = true;  // until the whole file has been read
  if (!list.SDBFile) throw IOError(iocode::FileNotAssigned);
  BufferReadResult read = ReadFileIntoBuffer(*list.SDBFile);
  list.Arena.Bytes = std::move(read.Data);
  list.ReadFrom = read.Identity;

  const std::string_view all = list.Arena.Bytes.view();
  const std::string_view data = DataBeforeCtrlZ(all);
  list.DataAfterEndMark = all.substr(data.size());
  // A Ctrl-Z before the failed read ends the records anyway: the failure does
  // not cut one, but what follows the Ctrl-Z was not read whole.
  const int failure = list.DataAfterEndMark.empty() ? read.ErrorCode : 0;

  // Counting first costs a walk over bytes already in the cache and gives the
  // pool one block of the right size: fresh memory costs more than the walk.
  std::size_t records = 0;
  ForEachSigsDBRecordOfData(data, [&records](std::string_view) { ++records; });
  if (records > 0) list.Arena.Reserve(records);

  SigRecordLink* link = &list.FirstSig;
  TSigRecord* last = nullptr;
  bool lastIsOpen = false;  // the last record ran into the end of what was read
  ForEachSigsDBRecordOfData(data, [&](std::string_view text) {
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
  list.ReadIncompletely = read.ErrorCode != 0;
  list.LoadedHash = HashSigsDBBytes(all);
  if (!list.ReadIncompletely) CatchUpWithChangeLogs(list);
}

std::string SerializeSigs(const SigList& list) {
  std::string out;
  WriteSigs(list, out);
  return out;
}

bool HasDataAfterEndMark(const SigList& list) { return !list.DataAfterEndMark.empty(); }

std::string EndMarkNotice(const std::string& sigsDBFile) {
  return "The sigs database " + sigsDBFile +
         " holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps it unchanged.";
}

SigsDBVersion SaveSigs(SigList& list) {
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
          SigsDBHashingSink out(sink);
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
    list.ReadFrom = WrittenSigsDBVersion(*list.SDBFile, startedAt, hash).Identity;
    throw;
  } catch (...) {
    recorded.Failed();
    throw;
  }
  recorded.Written(hash);
  const SigsDBVersion written = WrittenSigsDBVersion(*list.SDBFile, startedAt, hash);
  list.ReadFrom = written.Identity;
  list.LoadedHash = hash;
  return written;
}

}  // namespace tessivo
