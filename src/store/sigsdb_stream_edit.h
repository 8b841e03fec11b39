#pragma once
// One change of a collection without holding it: the file streamed through
// the atomic writer, the bytes before the change, the change, the bytes after
// it, in memory bounded by the reader's piece whatever the file's size. The
// result is the file SaveSigs writes for the same list with the same change:
// records as the writer stores them, the bytes from a Ctrl-Z on kept after
// them. The caller holds the collection's lock (SigsDBLock).

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "store/sigsdb_version.h"

namespace tessivo {

// Told each record of the file as it was before the change, in file order,
// numbers from 0, as the stream passes it.
using OnOldRecord = std::function<void(std::int64_t number, std::string_view text)>;

enum class StreamEditOutcome {
  Done,
  NoSuchRecord,  // the number is past the records; nothing written
  TextDiffers,   // the record does not hold the text expected; nothing written
  // Another program put its version of the file in place while the change
  // was streamed (a sync program): nothing was written over it. The change
  // is to be made again on that version, at the sig the number named here
  // (anchor in the result), under that file's lock.
  Replaced,
};

// Where a change made again after Replaced stands: the sig deleted, or the
// one the new sig followed (none: it went first or last).
struct StreamAnchor {
  std::optional<std::string> Text;
};

struct StreamEditResult {
  StreamEditOutcome Outcome = StreamEditOutcome::Done;
  std::int64_t Count = 0;         // the records of the file before the change (with TextDiffers, those up to it)
  std::string Found;              // with TextDiffers, the text the record holds
  SigsDBVersion Written;          // with Done, the version written
  bool DataAfterEndMark = false;  // the file holds bytes after a Ctrl-Z (kept as they are)
  // With Done: the new file is in place, but its sync to disk failed (the IOError NotYetOnDisk).
  std::optional<IOError> NotYetOnDisk;
  StreamAnchor Anchor;  // with Replaced
};

// As the number of records before a new one: after the last, however many there are.
inline constexpr std::int64_t kAfterTheLast = std::numeric_limits<std::int64_t>::max();

// Inserts text as a new record with before old records in front of it: 0
// makes it the first, the count or kAfterTheLast the last. A missing file is
// an empty collection and is created. Throws IOError as the atomic writer does; the
// old file is then untouched. With again (the change made again after
// Replaced), the new record follows the sig of again's anchor nearest to before.
StreamEditResult InsertSigsDBRecord(const std::string& path, std::int64_t before, std::string_view text,
                                    const OnOldRecord& onOld = {}, const StreamAnchor* again = nullptr);

// Deletes record number (from 0), when expected is given only if the record
// holds exactly that text. A missing file throws IOError. With again, the
// record deleted is the one of again's anchor nearest to number.
StreamEditResult DeleteSigsDBRecord(const std::string& path, std::int64_t number,
                                    const std::optional<std::string_view>& expected = std::nullopt,
                                    const OnOldRecord& onOld = {}, const StreamAnchor* again = nullptr);

}  // namespace tessivo
