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
  std::int64_t At = 0;  // the record number the change applies at
  bool Insert = false;
  std::string_view Text;  // the new record
  std::optional<std::string_view> Expected;
};

// What a streamed change tells the change logs: the text of the sig before
// the new one and the copies of its text the file holds (an add), or the
// text deleted; and the hash of the bytes read, which must be those of the
// file that holds every event for the stream to stand for the collection.
struct StreamedChangeFacts {
  std::string Before;  // the text before the new sig; none when it goes first
  bool HasBefore = false;
  std::size_t Copies = 0;
  std::string Deleted;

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
  StreamAnchor Anchor;
};

// The sig a change stands at, for making it again on another version of the
// collection: the sig deleted, or the one before the new sig (none: it went first).
StreamAnchor AnchorOf(const Change& change, const StreamedChangeFacts& facts) {
  if (!change.Insert) return {facts.Deleted};
  return {facts.HasBefore ? std::optional<std::string>(facts.Before) : std::nullopt};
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
  std::uint64_t changeAt = kNowhere;    // the offset of record change.At
  std::uint64_t deletedEnd = kNowhere;  // where the deleted record's bytes end, once the next record is seen
  std::uint64_t lastEnd = 0;            // where the text of the last record ends
  std::size_t lastLength = 0;
  const SigsDBScan scan = reader.Scan(
      [&](std::uint64_t offset, std::string_view text) {
        if (onOld) onOld(number, text);
        if (change.Insert) {
          if (text == change.Text) ++facts.Copies;
          if (number < change.At) {
            facts.Before.assign(text);
            facts.HasBefore = true;
          }
        } else if (number == change.At) {
          facts.Deleted.assign(text);
        }
        if (number == change.At) {
          changeAt = offset;
          if (!change.Insert && change.Expected && text != *change.Expected) {
            result.Outcome = StreamEditOutcome::TextDiffers;
            result.Count = number + 1;
            result.Found = std::string(text);
            throw LeaveFileAlone{};
          }
        } else if (!change.Insert && number == change.At + 1) {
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
        if (change.Insert) {
          AppendSigsDBRecord(out, change.Text);
          out.append(bytes.substr(before));
        } else {
          out.append(bytes.substr(static_cast<std::size_t>(std::min(deletedEnd, end) - offset)));
        }
      });
  result.Count = number;
  result.DataAfterEndMark = scan.DataAfterEndMark;
  const bool atTheEnd = change.Insert && (change.At == number || change.At == kAfterTheLast);
  if (!atTheEnd && change.At >= number) {
    result.Outcome = StreamEditOutcome::NoSuchRecord;
    throw LeaveFileAlone{};
  }
  // A last record the data ends inside is stored with its NUL, as a save stores it.
  const bool lastKept = change.Insert || change.At != number - 1;
  if (number > 0 && lastKept && lastEnd == scan.DataEnd && lastLength < kMaxStoredSigLength) {
    facts.Diverge(out);
    out.push_back('\0');
  }
  if (atTheEnd) {
    facts.Diverge(out);
    AppendSigsDBRecord(out, change.Text);
  }
  if (scan.DataAfterEndMark)
    reader.ReadFrom(scan.DataEnd, [&](std::string_view bytes) {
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
  if (!change.Insert || ::access(path.c_str(), F_OK) == 0 || errno != ENOENT) LoadSigs(list);
  StreamEditResult result;
  std::int64_t number = 0;
  TSigRecord* at = nullptr;
  TSigRecord* before = nullptr;  // the record a new one follows: the last numbered below change.At
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++number) {
    if (onOld) onOld(number, r->Text);
    if (number == change.At) at = r;
    if (number < change.At) before = r;
  }
  result.Count = number;
  result.DataAfterEndMark = HasDataAfterEndMark(list);
  if (anchor && !change.Insert) at = NearestHolding(list, change.At, *anchor);
  TSigRecord* const anchorBefore = anchor && change.Insert && change.At != 0 && change.At != kAfterTheLast
                                       ? NearestHolding(list, change.At - 1, *anchor)
                                       : nullptr;
  if ((change.At > number && change.At != kAfterTheLast && anchorBefore == nullptr) ||
      (!change.Insert && at == nullptr)) {
    result.Outcome = StreamEditOutcome::NoSuchRecord;
    return result;
  }
  if (change.Insert) {
    InsertAfterRecord(list, anchorBefore != nullptr ? anchorBefore : before, change.Text);
  } else {
    if (change.Expected && at->Text != *change.Expected) {
      result.Outcome = StreamEditOutcome::TextDiffers;
      result.Found = std::string(at->Text);
      return result;
    }
    list.CurrentSig = at;
    DeleteCurrent(list);
  }
  try {
    result.Written = SaveSigs(list);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) throw;
    result.NotYetOnDisk = e;
    result.Written = ReadSigsDBVersion(path);
  }
  return result;
}

// Records a streamed change in this machine's log.
void RecordStreamedChange(ChangeRecorder& recorder, LogVector& scope, const Change& change,
                          const StreamedChangeFacts& facts) {
  ChangeHistory& history = recorder.History();
  const std::optional<std::string_view> before =
      facts.HasBefore ? std::optional<std::string_view>(facts.Before) : std::nullopt;
  recorder.Append({change.Insert ? history.Added(recorder.Machine(), scope, change.Text, before, facts.Copies)
                                 : history.Deleted(recorder.Machine(), scope, facts.Deleted)});
}

StreamEditResult Apply(const std::string& path, const Change& change, const OnOldRecord& onOld,
                       const StreamAnchor* again) {
  if (again != nullptr) return ChangeHeldWhole(path, change, onOld, again->Text);
  if (FolderTakesNoNewFile(path)) return ChangeHeldWhole(path, change, onOld);
  const bool missing = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
  if (missing && !change.Insert) throw IOError(iocode::FileNotFound, path);
  StreamEditResult result;
  if (missing && change.At != 0 && change.At != kAfterTheLast) {
    result.Outcome = StreamEditOutcome::NoSuchRecord;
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
            AppendSigsDBRecord(out, change.Text);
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
    return ChangeHeldWhole(path, change, onOld, behind.Anchor.Text);
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) {
      if (recorder) recorder->Failed();
      if (e.code() != iocode::ReplacedMeanwhile) throw;
      result.Outcome = StreamEditOutcome::Replaced;
      result.Anchor = std::move(anchor);
      return result;
    }
    result.NotYetOnDisk = e;
  } catch (...) {
    if (recorder) recorder->Failed();
    throw;
  }
  result.Written = WrittenSigsDBVersion(path, startedAt, hash);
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
