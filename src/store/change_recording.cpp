/*
 * Ties the loading and saving of a collection to its change logs. A load reads the logs and
 * replays onto the list what the file is not known to hold. A save turns the list's Pending
 * changes into events and appends them before the file is written, then ends in Written or Failed.
 * Between these steps list.Holds tells which logged events the list contains. While the
 * process-wide switch is off, as it is at the start, loads and saves leave the logs alone.
 */
#include "store/change_recording.h"

#include <sys/stat.h>

#include <atomic>
#include <unordered_map>

#include "platform/io_error.h"
#include "store/collection_replay.h"
#include "store/this_machine.h"

namespace tessivo {
namespace {

std::atomic<bool> recording{false};

// How many copies of each text of changes the list held before them, told
// from the list as it is after them.
std::vector<std::size_t> CopiesBefore(const SigList& list, const std::vector<ListChange>& changes) {
  std::unordered_map<std::string_view, std::int64_t> copies;
  for (const ListChange& change : changes) copies.emplace(change.Text, 0);
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    const auto found = copies.find(r->Text);
    if (found != copies.end()) ++found->second;
  }
  // Takes the changes back to reach the counts before the first one; the loop below plays them
  // forward again. With two inserts of A and two copies in the list now, the count drops to 0 and
  // the results are 0 and 1.
  for (const ListChange& change : changes) copies[change.Text] += change.Insert ? -1 : 1;
  std::vector<std::size_t> before;
  for (const ListChange& change : changes) {
    std::int64_t& now = copies[change.Text];
    before.push_back(static_cast<std::size_t>(std::max<std::int64_t>(now, 0)));
    now += change.Insert ? 1 : -1;
  }
  return before;
}

}  // namespace

void RecordChangesOfCollections(bool on) { recording = on; }
bool RecordingChanges() { return recording; }

ChangeRecorder::ChangeRecorder(const std::string& sigsDBPath) : path_(sigsDBPath) {
  std::vector<MachineLog> logs = ReadChangeLogs(sigsDBPath);
  // Has to come before logs is moved into the history.
  own_ = OwnLog(sigsDBPath, logs);
  history_ = ChangeHistory(std::move(logs));
}

void ChangeRecorder::Append(const std::vector<ChangeRecord>& records) {
  if (records.empty()) return;
  AppendChanges(path_, own_, records);
  // A throw from AppendChanges skips this, so WholeBytes does not count records that were not
  // appended.
  own_.WholeBytes += EncodeChanges(own_.WholeBytes, records).size();
  NoteOwnLog(path_, own_);
  for (const ChangeRecord& record : records)
    if (record.Kind == ChangeKind::Add || record.Kind == ChangeKind::Delete) appended_.push_back(record.Seq);
}

void ChangeRecorder::Written(std::uint64_t fileHash, const LogVector& scope) noexcept {
  try {
    Append({history_.Seen(own_.Machine, fileHash, scope)});
  } catch (...) {
  }
}

void ChangeRecorder::Failed() noexcept {
  try {
    std::vector<ChangeRecord> undo;
    for (const std::uint64_t seq : appended_) undo.push_back(history_.Undone(own_.Machine, seq));
    appended_.clear();
    Append(undo);
  } catch (...) {
    // The events stay: the next load brings the change in after all.
  }
}

void CatchUpWithChangeLogs(SigList& list) {
  if (!RecordingChanges() || !list.SDBFile) return;
  std::vector<MachineLog> logs = ReadChangeLogs(*list.SDBFile);
  list.Pending.clear();
  // A file that holds every event is the collection the logs describe: nothing to index or replay.
  LogsAtAGlance glance = GlanceAt(logs, list.LoadedHash);
  // An empty HeldByFile equals no All, so a file that no record names goes on to the replay.
  if (glance.HeldByFile == glance.All) {
    list.Holds = std::move(glance.All);
    return;
  }
  const ChangeHistory history(std::move(logs));
  ReplayOnto(list, history, glance.HeldByFile ? &*glance.HeldByFile : nullptr);
}

bool LogsHoldMoreThan(const SigList& list) {
  if (!RecordingChanges() || !list.SDBFile || list.ReadIncompletely) return false;
  return GlanceAt(ReadChangeLogs(*list.SDBFile), 0).All != list.Holds;
}

RecordedSave::RecordedSave(SigList& list) : list_(list) {
  if (!RecordingChanges()) {
    list.Pending.clear();
    return;
  }
  recorder_.emplace(*list.SDBFile);
  ChangeHistory& history = recorder_->History();
  // Counted while the list still differs from its earlier state by the Pending changes alone; the
  // replay below may add or remove copies.
  const std::vector<std::size_t> before = CopiesBefore(list, list.Pending);
  // This is a copy, and Pending is cleared only after the append, so a rethrown error leaves the
  // list its old Holds and its noted changes.
  LogVector scope = list.Holds;
  std::vector<ChangeRecord> events;
  for (std::size_t i = 0; i < list.Pending.size(); ++i) {
    const ListChange& change = list.Pending[i];
    events.push_back(change.Insert ? history.Added(recorder_->Machine(), scope, change.Text, change.After, before[i])
                                   : history.Deleted(recorder_->Machine(), scope, change.Text));
  }
  try {
    recorder_->Append(events);
  } catch (const IOError&) {
    // A folder that takes no new file keeps no logs: the collection is then
    // this machine's alone, and the save goes on unrecorded.
    struct stat st {};
    // Where the folder exists, a failed append fails the save. Otherwise the emptied recorder_
    // makes Written and Failed do nothing.
    if (::stat(ChangesFolderOf(*list.SDBFile).c_str(), &st) == 0) throw;
    recorder_.reset();
    list.Pending.clear();
    return;
  }
  list.Pending.clear();
  if (scope != history.All()) ReplayOnto(list, history, &scope);
  list.Holds = history.All();
}

void RecordedSave::Written(std::uint64_t fileHash) noexcept {
  // Holds must still be as the constructor left it, since it is recorded as the content of the
  // file just written.
  if (recorder_) recorder_->Written(fileHash, list_.Holds);
}

void RecordedSave::Failed() noexcept {
  if (recorder_) recorder_->Failed();
}

}  // namespace tessivo
