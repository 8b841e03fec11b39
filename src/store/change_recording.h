#pragma once
// Where the change logs meet the SigsDB file. In the programs that switch
// recording on (the window and tessivo-cli), every complete load brings in
// what the logs hold that the file does not, and every save of a change first
// records it in this machine's log, so that every machine learns it whatever a
// sync engine does with the SigsDB file. A Seen record after the save names
// the bytes written and the events they hold; an Undo takes back an event
// whose save failed, so a reported failure leaves nothing to happen later.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/change_history.h"
#include "store/sig_list.h"

namespace tessivo {

void RecordChangesOfCollections(bool on);
bool RecordingChanges();

// A writer's view of the logs of one collection, read under its lock.
class ChangeRecorder {
 public:
  explicit ChangeRecorder(const std::string& sigsDBPath);
  ChangeHistory& History() { return history_; }
  const MachineId& Machine() const { return own_.Machine; }
  // Appends records to this machine's log (they are in History already).
  // Throws IOError; nothing is recorded then.
  void Append(const std::vector<ChangeRecord>& records);
  // The save holding scope wrote a file with bytes fileHash: a Seen record.
  // A failure only leaves the file unnamed, which the next load copes with.
  void Written(std::uint64_t fileHash, const LogVector& scope) noexcept;
  // The save failed: every event appended through this recorder is undone.
  void Failed() noexcept;

 private:
  std::string path_;
  ChangeHistory history_;
  MachineLog own_;
  std::vector<std::uint64_t> appended_;
};

// After a complete load: makes the list the collection every log describes.
// The file's bytes tell which events it holds when a Seen record names them.
void CatchUpWithChangeLogs(SigList& list);

// Whether the change logs of the list's collection hold events the list
// does not (another machine's, come in through the sync engine).
bool LogsHoldMoreThan(const SigList& list);

// One save of a list: the constructor records its Pending changes and brings
// in every other event logged since the list was made (the list then holds
// every event); Written or Failed follows the write.
class RecordedSave {
 public:
  explicit RecordedSave(SigList& list);
  void Written(std::uint64_t fileHash) noexcept;
  void Failed() noexcept;

 private:
  SigList& list_;
  std::optional<ChangeRecorder> recorder_;
};

}  // namespace tessivo
