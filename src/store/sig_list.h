#pragma once
// The in-memory sig list: a doubly linked list of records in file order, the
// record the main window shows, and the count. Each record owns its successor,
// so the list owns every record and nothing can leak or be freed twice;
// CurrentSig and Prev are plain references that the routines here keep valid.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tessivo {

inline constexpr const char* kNoSigsText = "No sigs";

struct TSigRecord {
  std::string Text;
  std::unique_ptr<TSigRecord> Next;  // owns the successor
  TSigRecord* Prev = nullptr;
};

struct SigList {
  std::unique_ptr<TSigRecord> FirstSig;  // owns the whole chain; empty when the database holds no sig
  TSigRecord* CurrentSig = nullptr;      // a record of the chain, the placeholder, or none
  std::int32_t SigCount = 0;
  std::optional<std::string> SDBFile;  // the file LoadSigs and SaveSigs open; unbound at start
  // The "No sigs" record shown when a loaded database holds no sig. It is not
  // part of the chain, not counted and never saved.
  std::unique_ptr<TSigRecord> Placeholder;
  // The last load stopped part way: the list lacks sigs the file holds, so
  // saving it would lose them. SaveSigs refuses until a load succeeds.
  bool ReadIncompletely = false;

  SigList() = default;
  SigList(const SigList&) = delete;
  SigList& operator=(const SigList&) = delete;
  ~SigList();
};

// Replaces the (empty) list by the records of SDBFile. Throws IOError when the
// file cannot be opened or read; the list then holds the records completed
// before the failure and CurrentSig names the last of them (or nothing).
void LoadSigs(SigList& list);

// Rewrites SDBFile from the list, atomically. Throws IOError (102 when no file
// is bound); on failure the file keeps its previous bytes and the list is
// unchanged. Throws AppError, writing nothing, after a load that stopped part way.
void SaveSigs(const SigList& list);

// The bytes SaveSigs writes for the list.
std::string SerializeSigs(const SigList& list);

// Releases every record of the chain; FirstSig becomes none. A CurrentSig that
// named a released record becomes none; a current placeholder stays.
void FreeSigs(SigList& list);

TSigRecord* LastSig(const SigList& list);

// Stores text as a new record directly after CurrentSig (or turns the
// placeholder into the only record) and makes it current. The list must have
// been loaded (CurrentSig is a record). Does not save and does not count.
TSigRecord* InsertAfterCurrent(SigList& list, std::string text);

enum class DeleteCase { First, Last, Middle, Only };

// Removes CurrentSig and makes its predecessor current (its successor when it
// was the first); the only record becomes the placeholder. FirstSig must be a
// record. Lowers SigCount; does not save.
DeleteCase DeleteCurrent(SigList& list);

}  // namespace tessivo
