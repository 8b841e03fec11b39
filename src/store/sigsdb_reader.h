#pragma once
// The SigsDB file opened only to look at it: read in bounded pieces, never mapped,
// so a file that another program truncates meanwhile ends the data early
// instead of killing the process, and a large file costs little memory.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace tessivo {

// The system clock in nanoseconds since the epoch, the clock the file
// system's stamps come from.
std::int64_t StampClockNow();

// Whether the stamps of identity, taken at takenAt (StampClockNow just before
// the stat), prove that any later change of the file moves its change time:
// the change time lies more than one tick of the file system's clock before
// takenAt. Within that tick a change may keep every stamp, so the bytes must
// be compared instead (git's racy-clean rule).
bool StampsSettled(const FileIdentity& identity, std::int64_t takenAt);

struct SigsDBScan {
  std::uint64_t DataEnd = 0;      // where the records end: the first Ctrl-Z or the end of the file
  bool DataAfterEndMark = false;  // a Ctrl-Z came before the end of the file
};

struct SigsDBRecordAt {
  std::string Text;
  std::uint64_t End = 0;  // the offset after the record's bytes (its NUL included)
};

class SigsDBReader {
 public:
  // Opens the file for reading without waiting; throws IOError, also when it
  // is not a regular file.
  explicit SigsDBReader(const std::string& path);
  SigsDBReader(const SigsDBReader&) = delete;
  SigsDBReader& operator=(const SigsDBReader&) = delete;
  ~SigsDBReader();

  // The identity of the file as it was opened.
  const FileIdentity& Identity() const { return identity_; }
  // The system clock (nanoseconds since the epoch) just before the file was
  // opened: a change made after it moves the change time past this, less one
  // tick of the file system's clock.
  std::int64_t OpenedAt() const { return openedAt_; }

  // Calls onRecord(offset, text) for every record in file order, from the
  // start of the file each time it is called. Throws IOError when a read fails.
  using OnRecord = std::function<void(std::uint64_t offset, std::string_view text)>;
  SigsDBScan Scan(const OnRecord& onRecord) const;

  // The same, and after the records of each piece read, onPiece(offset, bytes)
  // with the bytes those records take in the file, so a copy of the file need
  // not read it twice. The bytes of a piece are gone once onPiece returns.
  using OnPiece = std::function<void(std::uint64_t offset, std::string_view bytes)>;
  SigsDBScan Scan(const OnRecord& onRecord, const OnPiece& onPiece) const;

  // Calls onBytes with the file's bytes from offset to its end, in pieces.
  void ReadFrom(std::uint64_t offset, const std::function<void(std::string_view)>& onBytes) const;

  // The record that starts at offset, read by the file's own rules, when offset
  // can be the start of one before dataEnd and no Ctrl-Z comes before its end.
  // A short read (the file was cut meanwhile) gives none; a failed one throws.
  std::optional<SigsDBRecordAt> RecordAt(std::uint64_t offset, std::uint64_t dataEnd) const;

  // The same for an offset a scan of this file gave: a record that follows one
  // cut at 1201 bytes starts after no NUL.
  std::optional<SigsDBRecordAt> ScannedRecordAt(std::uint64_t offset, std::uint64_t dataEnd) const;

  // Whether the records of the file end at dataEnd: its end, or a Ctrl-Z there.
  bool DataEndsAt(std::uint64_t dataEnd) const;

 private:
  std::string path_;
  int fd_;
  FileIdentity identity_;
  std::int64_t openedAt_ = 0;
};

}  // namespace tessivo
