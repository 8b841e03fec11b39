#include "store/sdb_stream_edit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/kept_versions.h"
#include "store/sdb_format.h"
#include "store/sdb_reader.h"
#include "store/sig_list.h"

namespace tessivo {
namespace {

constexpr std::uint64_t kNowhere = std::numeric_limits<std::uint64_t>::max();

struct Change {
  std::int64_t at = 0;  // the record number the change applies at
  bool insert = false;
  std::string_view text;  // the new record
  std::optional<std::string_view> expected;
};

// The versions before and after a streamed change, kept as a load and a save
// of the whole list keep theirs.
class VersionsOfChange {
 public:
  VersionsOfChange(const std::string& path, const Change& change) : old_(path), change_(change) {}
  void Told(std::string_view text) { old_.Add(text); }
  void Keep() noexcept { old_.KeepWithChange(change_.at, change_.insert, change_.text); }

 private:
  VersionBuilder old_;
  const Change& change_;
};

// Thrown inside the producer so that the writer keeps the old file.
struct LeaveFileAlone {};

// Streams the file with the change into out, the records told to onOld.
void StreamChanged(const SdbReader& reader, const Change& change, SdbHashingSink& out, const OnOldRecord& onOld,
                   StreamEditResult& result) {
  std::int64_t number = 0;
  std::uint64_t changeAt = kNowhere;    // the offset of record change.at
  std::uint64_t deletedEnd = kNowhere;  // where the deleted record's bytes end, once the next record is seen
  std::uint64_t lastEnd = 0;            // where the text of the last record ends
  std::size_t lastLength = 0;
  const SdbScan scan = reader.Scan(
      [&](std::uint64_t offset, std::string_view text) {
        if (onOld) onOld(number, text);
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
        if (changeAt < offset || changeAt >= end) return out.append(bytes);
        const std::size_t before = static_cast<std::size_t>(changeAt - offset);
        out.append(bytes.substr(0, before));
        if (change.insert) {
          AppendSdbRecord(out, change.text);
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
  if (number > 0 && lastKept && lastEnd == scan.dataEnd && lastLength < kMaxStoredSigLength) out.push_back('\0');
  if (atTheEnd) AppendSdbRecord(out, change.text);
  if (scan.dataAfterEndMark) reader.ReadFrom(scan.dataEnd, [&out](std::string_view bytes) { out.append(bytes); });
}

// Whether the writer could have to rewrite the file in place without a
// journal beside it (a folder that takes no new file from this user): it then
// writes over the bytes still to be read, so the file is held whole instead.
bool FolderTakesNoNewFile(const std::string& path) {
  const std::string target = WrittenPath(path);
  const std::string::size_type slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// The same change on the collection held whole, for a file the stream cannot
// pass through.
StreamEditResult ChangeHeldWhole(const std::string& path, const Change& change, const OnOldRecord& onOld) {
  SigList list;
  list.SDBFile = path;
  // A missing file is an empty collection to insert into; a delete meets the load's IOError.
  if (!change.insert || ::access(path.c_str(), F_OK) == 0 || errno != ENOENT) LoadSigs(list);
  StreamEditResult result;
  std::int64_t number = 0;
  TSigRecord* at = nullptr;
  for (TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++number) {
    if (onOld) onOld(number, r->Text);
    if (number == change.at) at = r;
  }
  result.count = number;
  result.dataAfterEndMark = HasDataAfterEndMark(list);
  if ((change.at > number && change.at != kAfterTheLast) || (!change.insert && at == nullptr)) {
    result.outcome = StreamEditOutcome::NoSuchRecord;
    return result;
  }
  if (change.insert) {
    if (change.at == 0) {
      InsertFirst(list, change.text);
    } else {
      list.CurrentSig = at != nullptr ? at->Prev : LastSig(list);
      InsertAfterCurrent(list, change.text);
    }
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
    result.written = ReadSdbVersion(path);
  }
  return result;
}

StreamEditResult Apply(const std::string& path, const Change& change, const OnOldRecord& onOld) {
  if (FolderTakesNoNewFile(path)) return ChangeHeldWhole(path, change, onOld);
  const bool missing = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
  if (missing && !change.insert) throw IOError(iocode::FileNotFound, path);
  StreamEditResult result;
  if (missing && change.at != 0 && change.at != kAfterTheLast) {
    result.outcome = StreamEditOutcome::NoSuchRecord;
    return result;
  }
  const std::optional<SdbReader> reader = missing ? std::nullopt : std::optional<SdbReader>(std::in_place, path);
  const std::int64_t startedAt = StampClockNow();
  std::uint64_t hash = 0;
  bool told = false;  // a writer that calls the producer twice tells the records once
  VersionsOfChange versions(path, change);
  const OnOldRecord tell = [&](std::int64_t number, std::string_view text) {
    versions.Told(text);
    if (onOld) onOld(number, text);
  };
  try {
    WriteFileAtomically(path, [&](ByteSink& sink) {
      SdbHashingSink out(sink);
      if (reader) {
        StreamChanged(*reader, change, out, told ? OnOldRecord() : tell, result);
      } else {
        AppendSdbRecord(out, change.text);
      }
      told = true;
      hash = out.Done();
    });
  } catch (const LeaveFileAlone&) {
    return result;
  } catch (const IOError& e) {
    if (e.code() != iocode::NotYetOnDisk) throw;
    result.notYetOnDisk = e;
  }
  result.written = WrittenSdbVersion(path, startedAt, hash);
  versions.Keep();
  return result;
}

}  // namespace

StreamEditResult InsertSdbRecord(const std::string& path, std::int64_t before, std::string_view text,
                                 const OnOldRecord& onOld) {
  return Apply(path, Change{before, true, text, std::nullopt}, onOld);
}

StreamEditResult DeleteSdbRecord(const std::string& path, std::int64_t number,
                                 const std::optional<std::string_view>& expected, const OnOldRecord& onOld) {
  return Apply(path, Change{number, false, {}, expected}, onOld);
}

}  // namespace tessivo
