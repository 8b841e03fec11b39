#pragma once
// The in-memory sig list: a doubly linked list of records in file order, the
// record the main window shows, and the count. Each record owns its successor,
// so the list owns every record and nothing can leak or be freed twice;
// CurrentSig and Prev are plain references that the routines here keep valid.
//
// A load reads the file into one buffer and the loaded texts refer into it;
// their records come from one pool. A million sigs then cost two allocations
// instead of two million. A text added later owns its own bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "platform/file_io.h"
#include "store/change_log.h"

namespace tessivo {

inline constexpr const char* kNoSigsText = "No sigs";

struct TSigRecord;

// Ends a record: one of the load's pool gives its memory back with the pool.
struct ReleaseSigRecord {
  void operator()(TSigRecord* record) const noexcept;
};
using SigRecordLink = std::unique_ptr<TSigRecord, ReleaseSigRecord>;

struct TSigRecord {
  std::string_view Text;  // bytes of the load's buffer, or of OwnText
  SigRecordLink Next;     // owns the successor
  TSigRecord* Prev = nullptr;
  std::unique_ptr<char[]> OwnText;  // the bytes of a text that was not loaded
  bool FromPool = false;
};

// Whether the record's text is one the load made, still as the load left it:
// bytes of loaded, the load's buffer (Arena.Bytes). Not so for a text of the
// user's own.
bool IsLoadedText(const TSigRecord& record, std::string_view loaded);

// A record that holds a copy of text.
SigRecordLink NewSigRecord(std::string_view text);

// The "No sigs" record a loaded list without sigs shows.
SigRecordLink NewPlaceholder();

// The memory of a load: the file's bytes and the records that refer into them.
class LoadArena {
 public:
  TSigRecord* NewRecord(std::string_view text);
  // Starts a block of room for that many records, used before any other.
  void Reserve(std::size_t records);
  ByteBuffer Bytes;

  // Every record made here must have ended first.
  void Clear();

 private:
  std::vector<LargeMemory> blocks_;
  std::size_t usedInLast_ = 0;
  std::size_t lastBlockRecords_ = 0;
};

// A change made to a list since it was loaded or saved, as the change logs
// record it: a text added after a sig of the text after (none: first), or a
// text deleted.
struct ListChange {
  bool Insert = false;
  std::string Text;
  std::optional<std::string> After;
};

struct SigList {
  std::unique_ptr<TSigRecord, ReleaseSigRecord> FirstSig;  // owns the whole chain; empty when the database holds no sig
  TSigRecord* CurrentSig = nullptr;                        // a record of the chain, the placeholder, or none
  std::int32_t SigCount = 0;
  std::optional<std::string> SDBFile;  // the file LoadSigs and SaveSigs open; unbound at start
  // The "No sigs" record shown when a loaded database holds no sig. It is not
  // part of the chain, not counted and never saved.
  SigRecordLink Placeholder;
  // The last load stopped part way: the list lacks sigs the file holds, so
  // saving it would lose them. SaveSigs refuses until a load succeeds.
  bool ReadIncompletely = false;
  // The file's bytes from its first Ctrl-Z on: no load shows them, and every
  // save writes them back unchanged after the records, so none is lost.
  std::string_view DataAfterEndMark;
  LoadArena Arena;
  // The hash of the bytes the last load read or the last save wrote (HashSigsDBBytes).
  std::uint64_t LoadedHash = 0;
  // The file the list was last loaded from or saved as: a save replaces that
  // file only, never one another program put in its place meanwhile. None
  // when the list came from no file.
  std::optional<FileIdentity> ReadFrom;
  // The changes made since the last load or save, which the next save records.
  std::vector<ListChange> Pending;
  // The events of the change logs the list holds (store/change_history.h).
  LogVector Holds;

  SigList() = default;
  SigList(const SigList&) = delete;
  SigList& operator=(const SigList&) = delete;
  ~SigList();
};

// Releases every record of the chain and the load's memory; FirstSig becomes
// none. A CurrentSig that named a released record becomes none; a current
// placeholder stays.
void FreeSigs(SigList& list);

// Frees to, then moves every record of from and what its load set into it;
// from is left empty. The texts stay where they are.
void MoveSigs(SigList& to, SigList& from);

TSigRecord* LastSig(const SigList& list);

// Each of the three changes below is noted in Pending.
//
// Stores a copy of text as a new record directly after CurrentSig (or turns
// the placeholder into the only record), makes it current and counts it. The
// list must have been loaded (CurrentSig is a record). Does not save.
TSigRecord* InsertAfterCurrent(SigList& list, std::string_view text);

// Stores a copy of text as a new record directly after the record after, or
// as the first when after is none, as the one above does.
TSigRecord* InsertAfterRecord(SigList& list, TSigRecord* after, std::string_view text);

enum class DeleteCase { First, Last, Middle, Only };

// Removes CurrentSig and makes its predecessor current (its successor when it
// was the first); the only record becomes the placeholder. FirstSig must be a
// record. Lowers SigCount; does not save.
DeleteCase DeleteCurrent(SigList& list);

// The insert after a record and the delete without noting them in Pending:
// for bringing in changes that the logs already record.
TSigRecord* InsertAfterRecordUnnoted(SigList& list, TSigRecord* after, std::string_view text);
DeleteCase DeleteCurrentUnnoted(SigList& list);

}  // namespace tessivo
