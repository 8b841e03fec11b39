#pragma once
// What each machine did to a collection, kept beside the SigsDB file in a log
// of that machine's own: DIR/.NAME.changes/MACHINE.log. Only that machine ever
// writes its log, so a sync engine carries the logs along with the SigsDB
// file and never has a conflict to settle on them; what every machine did is
// then known on every machine, whatever the engine did with the SigsDB file.
//
// A log is a header line, then records, each its length, its body and a
// checksum of the body. A record cut short or damaged ends the log: what
// follows it is a torn tail that the next append cuts.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

struct MachineId {
  std::array<unsigned char, 16> Bytes{};
  std::string Hex() const;
  friend auto operator<=>(const MachineId&, const MachineId&) = default;
};

// One event: the machine that logged it and its number in that machine's log (from 1).
struct ChangeTag {
  MachineId Machine;
  std::uint64_t Seq = 0;
  friend auto operator<=>(const ChangeTag&, const ChangeTag&) = default;
};

// Per machine, how many of its events (the highest number) a state holds.
using LogVector = std::map<MachineId, std::uint64_t>;

enum class ChangeKind : std::uint8_t {
  Add = 1,     // a copy of a text came in
  Delete = 2,  // a copy of a text went, with the adds of it the deleting machine had seen
  Undo = 3,    // an event of this machine's own that never reached the SigsDB file
  Seen = 4,    // the SigsDB file was written with these bytes, holding these events
  // Events every machine has seen, kept short by the machine that made them
  // (store/log_compaction.h): adds without their text, deletes without the
  // adds they covered (they covered every add of their sig).
  Compacted = 5,
};

// One event of a Compacted record: an Add or a Delete of a sig, by number.
struct CompactedEvent {
  ChangeKind Kind = ChangeKind::Add;
  std::uint64_t Seq = 0;
  std::uint64_t TextHash = 0;
  std::uint32_t TextLength = 0;
  std::uint32_t Copy = 0;
  friend bool operator==(const CompactedEvent&, const CompactedEvent&) = default;
};

// A sig is named the same on every machine: the hash of its text (HashSigsDBBytes)
// and which copy of that text it is.
struct ChangeRecord {
  ChangeKind Kind = ChangeKind::Add;
  std::uint64_t Seq = 0;
  std::uint64_t Clock = 0;  // a Lamport clock: later than every event its machine had seen
  std::uint64_t TextHash = 0;
  std::uint32_t TextLength = 0;  // Delete (an Add holds the text itself)
  std::uint32_t Copy = 0;
  std::uint64_t AfterHash = 0;     // Add: the text of the sig it follows; 0 when it goes first
  std::uint32_t AfterLength = 0;   // Add: and that text's length
  std::string Text;                // Add
  std::vector<ChangeTag> Covered;  // Delete
  std::uint64_t Undone = 0;        // Undo: the number of the event undone
  std::uint64_t FileHash = 0;      // Seen
  LogVector Holds;                 // Seen
  // Seen: the events its machine then knew every machine's newest SigsDB file
  // to hold (ChangeHistory::HeldEverywhere); empty in logs from before it was kept.
  LogVector HeldEverywhere;
  // Compacted (seq and clock are then the highest of the records it stands
  // for, so that the counts of this machine's events stay as they were).
  std::vector<CompactedEvent> Compacted;
};

struct MachineLog {
  MachineId Machine;
  std::vector<ChangeRecord> Records;
  std::uint64_t WholeBytes = 0;      // the length of the file up to the end of its last whole record
  std::uint64_t CompactedBytes = 0;  // of which the Compacted records
};

// The length Compacted records of records take in a log.
std::uint64_t CompactedBytesOf(const std::vector<ChangeRecord>& records);

// The folder of the logs of the collection at sigsDBPath.
std::string ChangesFolderOf(const std::string& sigsDBPath);

// The log of machine in that folder.
std::string LogPathOf(const std::string& sigsDBPath, const MachineId& machine);

// Every machine's log of the collection at sigsDBPath, in the order of
// their machines; none when the folder is missing. A file that is not a log
// of ours (another name, not a regular file, a wrong header) is passed over.
std::vector<MachineLog> ReadChangeLogs(const std::string& sigsDBPath);

// A log read from its bytes.
MachineLog ParseChangeLog(const MachineId& machine, std::string_view bytes);

// The bytes of records appended to a log that holds wholeBytes bytes (the
// header first when it holds none).
std::string EncodeChanges(std::uint64_t wholeBytes, const std::vector<ChangeRecord>& records);

// Appends records to machine's log after its whole records. Throws IOError.
void AppendChanges(const std::string& sigsDBPath, const MachineLog& log, const std::vector<ChangeRecord>& records);

// Replaces machine's log, as log read it, with one of records, published
// only over that file (it must still be the user's own regular file of
// log.WholeBytes bytes or more). Returns the new log's length. Throws IOError.
std::uint64_t RewriteChanges(const std::string& sigsDBPath, const MachineLog& log,
                             const std::vector<ChangeRecord>& records);

}  // namespace tessivo
