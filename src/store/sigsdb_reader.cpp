#include "store/sigsdb_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/io_error.h"
#include "store/sigsdb_format.h"

namespace tessivo {
namespace {

constexpr std::size_t kPieceBytes = 1024 * 1024;

// Reads up to size bytes at offset; fewer at the end of the file. Throws IOError.
std::size_t ReadAt(int fd, char* into, std::size_t size, std::uint64_t offset, const std::string& path) {
  const ssize_t got = ReadFullyAt(fd, into, size, offset);
  if (got < 0) ThrowErrno(IOStep::Read, path);
  return static_cast<std::size_t>(got);
}

// One tick of the file system's clock, with room to spare: the kernel stamps
// change times from a clock that lags the system clock by up to a tick
// (10 ms at the slowest), and a file system that keeps whole seconds only
// shows no nanoseconds.
constexpr std::int64_t kFineTick = 50'000'000;
constexpr std::int64_t kCoarseTick = 2'000'000'000;

}  // namespace

std::int64_t StampClockNow() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool StampsSettled(const FileIdentity& identity, std::int64_t takenAt) {
  const std::int64_t tick = identity.CtimeNanoseconds == 0 ? kCoarseTick : kFineTick;
  return identity.CtimeSeconds * 1'000'000'000 + identity.CtimeNanoseconds + tick < takenAt;
}

SigsDBReader::SigsDBReader(const std::string& path) : path_(path), openedAt_(StampClockNow()) {
  // A FIFO would make a reading command wait for a writer, a device might never end.
  struct stat st {};
  fd_ = OpenToRead(path, ReadableKinds::RegularFile, st).release();
  identity_ = IdentityOf(st);
}

SigsDBReader::~SigsDBReader() { ::close(fd_); }

SigsDBScan SigsDBReader::Scan(const OnRecord& onRecord) const { return Scan(onRecord, nullptr); }

SigsDBScan SigsDBReader::Scan(const OnRecord& onRecord, const OnPiece& onPiece) const {
  // A piece of the file plus room for the start of a record cut by the piece's end.
  const std::size_t capacity = kPieceBytes + kMaxStoredSigLength;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t held = 0;          // bytes in the buffer not yet taken by a record
  std::uint64_t heldOffset = 0;  // the file offset of buffer[0]
  SigsDBScan scan;
  bool ended = false;
  while (!ended) {
    const std::size_t n = ReadAt(fd_, buffer.get() + held, capacity - held, heldOffset + held, path_);
    std::string_view fresh(buffer.get() + held, n);
    if (const std::string_view before = DataBeforeCtrlZ(fresh); before.size() < fresh.size()) {
      scan.DataAfterEndMark = true;
      fresh = before;
      ended = true;
    }
    ended = ended || n < capacity - held;
    held += fresh.size();
    // Takes every record that is whole in the buffer; at the end, the rest too.
    std::string_view data(buffer.get(), held);
    std::uint64_t offset = heldOffset;
    while (!data.empty()) {
      const std::optional<SigsDBRecordSpan> record = NextSigsDBRecord(data, ended);
      if (!record) break;  // the rest of this record is in the next piece
      onRecord(offset, data.substr(0, record->Length));
      data.remove_prefix(record->Taken);
      offset += record->Taken;
    }
    if (onPiece && offset > heldOffset)
      onPiece(heldOffset, std::string_view(buffer.get(), static_cast<std::size_t>(offset - heldOffset)));
    std::memmove(buffer.get(), data.data(), data.size());
    held = data.size();
    heldOffset = offset;
  }
  scan.DataEnd = heldOffset;
  return scan;
}

void SigsDBReader::ReadFrom(std::uint64_t offset, const std::function<void(std::string_view)>& onBytes) const {
  auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  for (;;) {
    const std::size_t n = ReadAt(fd_, buffer.get(), kPieceBytes, offset, path_);
    if (n > 0) onBytes(std::string_view(buffer.get(), n));
    if (n < kPieceBytes) return;
    offset += n;
  }
}

std::optional<SigsDBRecordAt> SigsDBReader::RecordAt(std::uint64_t offset, std::uint64_t dataEnd) const {
  if (offset >= dataEnd || dataEnd > identity_.Size) return std::nullopt;
  // Every NUL of the data ends a record, so a record starts at 0 or right after a NUL.
  char before = 0;
  if (offset > 0 && (ReadAt(fd_, &before, 1, offset - 1, path_) != 1 || before != 0)) return std::nullopt;
  return ScannedRecordAt(offset, dataEnd);
}

std::optional<SigsDBRecordAt> SigsDBReader::ScannedRecordAt(std::uint64_t offset, std::uint64_t dataEnd) const {
  if (offset >= dataEnd || dataEnd > identity_.Size) return std::nullopt;
  char bytes[kMaxStoredSigLength];
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kMaxStoredSigLength, dataEnd - offset));
  const std::size_t got = ReadAt(fd_, bytes, want, offset, path_);
  if (got < want) return std::nullopt;
  const std::string_view read(bytes, got);
  const std::size_t nul = read.find('\0');
  const std::string_view text = read.substr(0, nul);
  if (text.find(kCtrlZ) != std::string_view::npos) return std::nullopt;
  return SigsDBRecordAt{std::string(text), offset + text.size() + (nul != std::string_view::npos ? 1 : 0)};
}

bool SigsDBReader::DataEndsAt(std::uint64_t dataEnd) const {
  if (dataEnd > identity_.Size) return false;
  if (dataEnd == identity_.Size) return true;
  char mark = 0;
  return ReadAt(fd_, &mark, 1, dataEnd, path_) == 1 && mark == kCtrlZ;
}

}  // namespace tessivo
