#include "store/sigsdb_stream_edit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/change_recording.h"
#include "store/sig_list.h"
#include "store/sigsdb_format.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_reader.h"

namespace tessivo {
namespace {

constexpr std::uint64_t kNowhere = std::numeric_limits<std::uint64_t>::max();

struct Change {
  std::int64_t at = 0;  // the record number the change applies at
  bool insert = false;
  std::string_view text;  // the new record
  std::optional<std::string_view> expected;
};

// What a streamed change tells the change logs: the text of the sig before
// the new one and the copies of its text the file holds (an add), or the
// text deleted; and the hash of the bytes read, which must be those of the
// file that holds every event for the stream to stand for the collection.
struct StreamedChangeFacts {
  std::string before;  // the text before the new sig; none when it goes first
  bool hasBefore = false;
  std::size_t copies = 0;
  std::string deleted;

  void Read(std::string_view bytes) {
    if (!readIsWritten_) read_.Feed(bytes);
  }
  // What is written from here on is not what was read.
  void Diverge(const SigsDBHashingSink& out) {
    if (readIsWritten_) read_ = out.Hasher();
    readIsWritten_ = false;
  }
  std::uint64_t ReadHash(const SigsDBHashingSink& out) const { return readIsWritten_ ? out.Done() : read_.Done(); }

 private:
  // The bytes read are the bytes written up to the change: their hash goes on
  // from the output's there rather than being taken twice over the same bytes.
  SigsDBHasher read_;
  bool readIsWritten_ = true;
};

// Thrown inside the producer so that the writer keeps the old file.
struct LeaveFileAlone {};
// The same, when the file does not hold every logged event: the change is
// made on the collection the logs describe, held whole, at the sig the
// number named in the file (anchor: the sig deleted, or the one before the new one).
struct NeedsCatchingUp {
  StreamAnchor anchor;
};

// The sig a change stands at, for making it again on another version of the
// collection: the sig deleted, or the one before the new sig (none: it went first).
StreamAnchor AnchorOf(const Change& change, const StreamedChangeFacts& facts) {
  if (!change.insert) return {facts.deleted};
  return {facts.hasBefore ? std::optional<std::string>(facts.before) : std::nullopt};
}

// The record nearest to position (from 0) holding text; none when none holds it.
TSigRecord* NearestHolding(const SigList& list, std::int64_t position, std::string_view text) {
  TSigRecord* nearest = nullptr;
  std::int64_t distance = 0;
  std::int64_t number = 0;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++number) {
    if (r->Text != text) continue;
    const std::int64_t d = number > position ? number - position : position - number;
    if (nearest == nullptr || d < distance) nearest = r, distance = d;
  }
  return nearest;
}

// Streams the file with the change into out, the records told to onOld.
void StreamChanged(const SigsDBReader& reader, const Change& change, SigsDBHashingSink& out, const OnOldRecord& onOld,
                   StreamEditResult& result, StreamedChangeFacts& facts) {
  std::int64_t number = 0;
  std::uint64_t changeAt = kNowhere;    // the offset of record change.at
  std::uint64_t deletedEnd = kNowhere;  // where the deleted record's bytes end, once the next record is seen
  std::uint64_t lastEnd = 0;            // where the text of the last record ends
  std::size_t lastLength = 0;
  const SigsDBScan scan = reader.Scan(
      [&](std::uint64_t offset, std::string_view text) {
        if (onOld) onOld(number, text);
        if (change.insert) {
          if (text == change.text) ++facts.copies;
          if (number < change.at) {
            facts.before.assign(text);
            facts.hasBefore = true;
          }
        } else if (number == change.at) {
          facts.deleted.assign(text);
        }
        if (number == change.at) {
          changeAt = offset;
          if (!change.insert && change.expected && text != *change.expected) {
            result.outcome = StreamEditOutcome::TextDiffers;
            result.count = number + 1;
            result.found = std::string(text);
            throw LeaveFileAlone{};
          }
        } else if (!change.insert && number == change.at + 1) {
          deletedEnd = offset;
        }
        lastEnd = offset + text.size();
        lastLength = text.size();
        ++number;
      },
      [&](std::uint64_t offset, std::string_view bytes) {
        const std::uint64_t end = offset + bytes.size();
        if (changeAt < offset || changeAt >= end) {
          facts.Read(bytes);
          return out.append(bytes);
        }
        const std::size_t before = static_cast<std::size_t>(changeAt - offset);
        out.append(bytes.substr(0, before));
        facts.Diverge(out);
        facts.Read(bytes.substr(before));
        if (change.insert) {
          AppendSigsDBRecord(out, change.text);
          out.append(bytes.substr(before));
        } else {
          out.append(bytes.substr(static_cast<std::size_t>(std::min(deletedEnd, end) - offset)));
        }
      });
  result.count = number;
  result.dataAfterEndMark = scan.dataAfterEndMark;
  const bool atTheEnd = change.insert && (change.at == number || change.at == kAfterTheLast);
  if (!atTheEnd && change.at >= number) {
    result.outcome = StreamEditOutcome::NoSuchRecord;
    throw LeaveFileAlone{};
  }
  // A last record the data ends inside is stored with its NUL, as a save stores it.
  const bool lastKept = change.insert || change.at != number - 1;
  if (number > 0 && lastKept && lastEnd == scan.dataEnd && lastLength < kMaxStoredSigLength) {
    facts.Diverge(out);
    out.push_back('\0');
  }
  if (atTheEnd) {
    facts.Diverge(out);
    AppendSigsDBRecord(out, change.text);
  }
  if (scan.dataAfterEndMark)
    reader.ReadFrom(scan.dataEnd, [&](std::string_view bytes) {
      facts.Read(bytes);
      out.append(bytes);
    });
}

// Whether the writer could have to rewrite the file in place without a
// journal beside it (a folder that takes no new file from this user): it then
// writes over the bytes still to be read, so the file is held whole instead.
bool FolderTakesNoNewFile(const std::string& path) {
  return ::faccessat(AT_FDCWD, FolderOf(WrittenPath(path)).c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// The same change on the collection held whole, for a file the stream cannot
// pass through. With an anchor, the change is made at the sig nearest to the
// number that holds it (the load may have brought other machines' changes in).
StreamEditResult ChangeHeldWhole(const std::string& path, const Change& change, const OnOldRecord& onOld,
                                 const std::optional<std::string>& anchor = std::nullopt) {
  SigList list;
  list.SDBFile = path;
  // A missing file is an empty collection to insert into; a delete meets the load's IOError.
  if (!change.insert || ::access(path.c_str(), F_OK) == 0 || errno != ENOENT) LoadSigs(list);
  StreamEditResult result;
  std::int64_t number = 0;
  TSigRecord* at = nullptr;
  TSigRecord* before = nullptr;  // the record a new one follows: the last numbered below change.at
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++number) {
    if (onOld) onOld(number, r->Text);
    if (number == change.at) at = r;
    if (number < change.at) before = r;
  }
  result.count = number;
  result.dataAfterEndMark = HasDataAfterEndMark(list);
  if (anchor && !change.insert) at = NearestHolding(list, change.at, *anchor);
  TSigRecord* const anchorBefore = anchor && change.insert && change.at != 0 && change.at != kAfterTheLast
                                       ? NearestHolding(list, change.at - 1, *anchor)
                                       : nullptr;
  if ((change.at > number && change.at != kAfterTheLast && anchorBefore == nullptr) ||
      (!change.insert && at == nullptr)) {
    result.outcome = StreamEditOutcome::NoSuchRecord;
    return result;
  }
  if (change.insert) {
    InsertAfterRecord(list, anchorBefore != nullptr ? anchorBefore : before, change.text);
  } else {
    if (change.expected && at->Text != *change.expected) {
      result.outcome = StreamEditOutcome::TextDiffers;
      result.found = std::string(at->Text);
      return result;
    }
    list.CurrentSig = at;
    DeleteCurrent(list);
  }
  try {
    result.written = SaveSigs(list);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) throw;
    result.notYetOnDisk = e;
    result.written = ReadSigsDBVersion(path);
  }
  return result;
}

// Records a streamed change in this machine's log.
void RecordStreamedChange(ChangeRecorder& recorder, LogVector& scope, const Change& change,
                          const StreamedChangeFacts& facts) {
  ChangeHistory& history = recorder.History();
  const std::optional<std::string_view> before =
      facts.hasBefore ? std::optional<std::string_view>(facts.before) : std::nullopt;
  recorder.Append({change.insert ? history.Added(recorder.Machine(), scope, change.text, before, facts.copies)
                                 : history.Deleted(recorder.Machine(), scope, facts.deleted)});
}

StreamEditResult Apply(const std::string& path, const Change& change, const OnOldRecord& onOld,
                       const StreamAnchor* again) {
  if (again != nullptr) return ChangeHeldWhole(path, change, onOld, again->text);
  if (FolderTakesNoNewFile(path)) return ChangeHeldWhole(path, change, onOld);
  const bool missing = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
  if (missing && !change.insert) throw IOError(iocode::FileNotFound, path);
  StreamEditResult result;
  if (missing && change.at != 0 && change.at != kAfterTheLast) {
    result.outcome = StreamEditOutcome::NoSuchRecord;
    return result;
  }
  std::optional<ChangeRecorder> recorder;
  if (RecordingChanges()) recorder.emplace(path);
  // With events logged, the stream stands for the collection only when the
  // file holds every one of them; the change is checked for that at its end.
  const bool mustHoldAll = recorder && !recorder->History().All().empty();
  LogVector scope = recorder ? recorder->History().All() : LogVector();
  const std::optional<SigsDBReader> reader = missing ? std::nullopt : std::optional<SigsDBReader>(std::in_place, path);
  const std::int64_t startedAt = StampClockNow();
  std::uint64_t hash = 0;
  bool firstPass = true;  // a writer that calls the producer twice: the records are told and recorded once
  StreamAnchor anchor;
  const FileRead read{reader ? std::optional<FileIdentity>(reader->Identity()) : std::nullopt};
  try {
    WriteOverFileRead(
        path,
        [&](ByteSink& sink) {
          SigsDBHashingSink out(sink);
          StreamedChangeFacts facts;
          if (reader) {
            StreamChanged(*reader, change, out, firstPass ? onOld : OnOldRecord(), result, facts);
          } else {
            AppendSigsDBRecord(out, change.text);
          }
          if (mustHoldAll && recorder->History().HeldByFile(facts.ReadHash(out)) != recorder->History().All())
            throw NeedsCatchingUp{AnchorOf(change, facts)};
          if (firstPass && recorder) RecordStreamedChange(*recorder, scope, change, facts);
          anchor = AnchorOf(change, facts);
          firstPass = false;
          hash = out.Done();
        },
        read);
  } catch (const LeaveFileAlone&) {
    return result;
  } catch (const NeedsCatchingUp& behind) {
    return ChangeHeldWhole(path, change, onOld, behind.anchor.text);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) {
      if (recorder) recorder->Failed();
      if (e.code() != iocode::ReplacedMeanwhile) throw;
      result.outcome = StreamEditOutcome::Replaced;
      result.anchor = std::move(anchor);
      return result;
    }
    result.notYetOnDisk = e;
  } catch (...) {
    if (recorder) recorder->Failed();
    throw;
  }
  result.written = WrittenSigsDBVersion(path, startedAt, hash);
  if (recorder) recorder->Written(hash, scope);
  return result;
}

}  // namespace

StreamEditResult InsertSigsDBRecord(const std::string& path, std::int64_t before, std::string_view text,
                                    const OnOldRecord& onOld, const StreamAnchor* again) {
  return Apply(path, Change{before, true, text, std::nullopt}, onOld, again);
}

StreamEditResult DeleteSigsDBRecord(const std::string& path, std::int64_t number,
                                    const std::optional<std::string_view>& expected, const OnOldRecord& onOld,
                                    const StreamAnchor* again) {
  return Apply(path, Change{number, false, {}, expected}, onOld, again);
}

}  // namespace tessivo
