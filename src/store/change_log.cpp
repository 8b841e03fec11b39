#include "store/change_log.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/atomic_write.h"
#include "platform/byte_sink.h"
#include "platform/file_append.h"
#include "platform/file_identity.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/io_error.h"
#include "store/sigsdb_version.h"

namespace tessivo {
namespace {

constexpr std::string_view kHeader = "tessivo changes 1\n";
constexpr std::string_view kLogExtension = ".log";
// Far more than any record holds (a sig, or a state of a few hundred machines).
constexpr std::uint32_t kMaxBody = 1u << 20;

void PutNumber(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Seven bits a byte, the low ones first: the events of a Compacted record
// are mostly small numbers.
void PutVarint(std::string& out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>((value & 0x7f) | 0x80));
  out.push_back(static_cast<char>(value));
}

void PutMachine(std::string& out, const MachineId& machine) {
  out.append(reinterpret_cast<const char*>(machine.Bytes.data()), machine.Bytes.size());
}

// Reads numbers off the front of a record's body; false once it runs short.
class BodyReader {
 public:
  explicit BodyReader(std::string_view bytes) : rest_(bytes) {}
  bool Number(std::uint64_t& value, std::size_t bytes) {
    if (rest_.size() < bytes) return false;
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(bytes);
    return true;
  }
  bool Varint(std::uint64_t& value) {
    value = 0;
    for (unsigned shift = 0; shift < 64 && !rest_.empty(); shift += 7) {
      const auto byte = static_cast<unsigned char>(rest_.front());
      rest_.remove_prefix(1);
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Machine(MachineId& machine) {
    if (rest_.size() < machine.Bytes.size()) return false;
    for (std::size_t i = 0; i < machine.Bytes.size(); ++i) machine.Bytes[i] = static_cast<unsigned char>(rest_[i]);
    rest_.remove_prefix(machine.Bytes.size());
    return true;
  }
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

void PutLogVector(std::string& out, const LogVector& vector) {
  PutNumber(out, vector.size(), 4);
  for (const auto& [machine, count] : vector) {
    PutMachine(out, machine);
    PutNumber(out, count, 8);
  }
}

bool ReadLogVector(BodyReader& in, LogVector& vector) {
  std::uint64_t count = 0;
  if (!in.Number(count, 4)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    MachineId machine;
    std::uint64_t held = 0;
    if (!in.Machine(machine) || !in.Number(held, 8)) return false;
    vector[machine] = held;
  }
  return true;
}

std::string EncodeBody(const ChangeRecord& record) {
  std::string body;
  PutNumber(body, static_cast<std::uint8_t>(record.Kind), 1);
  PutNumber(body, record.Seq, 8);
  PutNumber(body, record.Clock, 8);
  switch (record.Kind) {
    case ChangeKind::Add:
      PutNumber(body, record.TextHash, 8);
      PutNumber(body, record.Copy, 4);
      PutNumber(body, record.AfterHash, 8);
      PutNumber(body, record.AfterLength, 4);
      body.append(record.Text);
      break;
    case ChangeKind::Delete:
      PutNumber(body, record.TextHash, 8);
      PutNumber(body, record.TextLength, 4);
      PutNumber(body, record.Copy, 4);
      PutNumber(body, record.Covered.size(), 4);
      for (const ChangeTag& tag : record.Covered) {
        PutMachine(body, tag.Machine);
        PutNumber(body, tag.Seq, 8);
      }
      break;
    case ChangeKind::Undo: PutNumber(body, record.Undone, 8); break;
    case ChangeKind::Seen:
      PutNumber(body, record.FileHash, 8);
      PutLogVector(body, record.Holds);
      PutLogVector(body, record.HeldEverywhere);
      break;
    case ChangeKind::Compacted:
      PutNumber(body, record.Compacted.size(), 4);
      for (const CompactedEvent& event : record.Compacted) {
        PutNumber(body, static_cast<std::uint8_t>(event.Kind), 1);
        PutVarint(body, event.Seq);
        PutNumber(body, event.TextHash, 8);
        PutVarint(body, event.TextLength);
        PutVarint(body, event.Copy);
      }
      break;
  }
  return body;
}

bool DecodeCompacted(BodyReader& in, ChangeRecord& record) {
  std::uint64_t count = 0;
  if (!in.Number(count, 4)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    CompactedEvent event;
    std::uint64_t kind = 0, textLength = 0, copy = 0;
    if (!in.Number(kind, 1) || !in.Varint(event.Seq) || !in.Number(event.TextHash, 8) || !in.Varint(textLength) ||
        !in.Varint(copy) || textLength > UINT32_MAX || copy > UINT32_MAX)
      return false;
    event.Kind = static_cast<ChangeKind>(kind);
    if (event.Kind != ChangeKind::Add && event.Kind != ChangeKind::Delete) return false;
    event.TextLength = static_cast<std::uint32_t>(textLength);
    event.Copy = static_cast<std::uint32_t>(copy);
    record.Compacted.push_back(event);
  }
  return true;
}

std::optional<ChangeRecord> DecodeBody(std::string_view body) {
  BodyReader in(body);
  ChangeRecord record;
  std::uint64_t kind = 0, copy = 0, count = 0, afterLength = 0, textLength = 0;
  if (!in.Number(kind, 1) || !in.Number(record.Seq, 8) || !in.Number(record.Clock, 8)) return std::nullopt;
  record.Kind = static_cast<ChangeKind>(kind);
  switch (record.Kind) {
    case ChangeKind::Add:
      if (!in.Number(record.TextHash, 8) || !in.Number(copy, 4) || !in.Number(record.AfterHash, 8) ||
          !in.Number(afterLength, 4))
        return std::nullopt;
      record.Copy = static_cast<std::uint32_t>(copy);
      record.AfterLength = static_cast<std::uint32_t>(afterLength);
      record.Text = std::string(in.Rest());
      if (HashSigsDBBytes(record.Text) != record.TextHash) return std::nullopt;
      return record;
    case ChangeKind::Delete:
      if (!in.Number(record.TextHash, 8) || !in.Number(textLength, 4) || !in.Number(copy, 4) || !in.Number(count, 4))
        return std::nullopt;
      record.Copy = static_cast<std::uint32_t>(copy);
      record.TextLength = static_cast<std::uint32_t>(textLength);
      for (std::uint64_t i = 0; i < count; ++i) {
        ChangeTag tag;
        if (!in.Machine(tag.Machine) || !in.Number(tag.Seq, 8)) return std::nullopt;
        record.Covered.push_back(tag);
      }
      break;
    case ChangeKind::Undo:
      if (!in.Number(record.Undone, 8)) return std::nullopt;
      break;
    case ChangeKind::Seen:
      if (!in.Number(record.FileHash, 8) || !ReadLogVector(in, record.Holds) ||
          (!in.Empty() && !ReadLogVector(in, record.HeldEverywhere)))
        return std::nullopt;
      break;
    case ChangeKind::Compacted:
      if (!DecodeCompacted(in, record)) return std::nullopt;
      break;
    default: return std::nullopt;
  }
  if (!in.Empty()) return std::nullopt;
  return record;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The machine a log's file name names: 32 lower-case hex digits and ".log".
std::optional<MachineId> MachineOfName(std::string_view name) {
  MachineId machine;
  if (name.size() != 2 * machine.Bytes.size() + kLogExtension.size() || !name.ends_with(kLogExtension))
    return std::nullopt;
  for (std::size_t i = 0; i < machine.Bytes.size(); ++i) {
    const int high = HexDigit(name[2 * i]), low = HexDigit(name[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    machine.Bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return machine;
}

}  // namespace

std::string MachineId::Hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : Bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

std::string ChangesFolderOf(const std::string& sigsDBPath) {
  const std::string target = WrittenPath(sigsDBPath);
  return FolderOf(target) + "/." + FileNameOf(target) + ".changes";
}

std::string LogPathOf(const std::string& sigsDBPath, const MachineId& machine) {
  return ChangesFolderOf(sigsDBPath) + "/" + machine.Hex() + std::string(kLogExtension);
}

MachineLog ParseChangeLog(const MachineId& machine, std::string_view bytes) {
  MachineLog log;
  log.Machine = machine;
  if (!bytes.starts_with(kHeader)) return log;
  std::size_t at = kHeader.size();
  log.WholeBytes = at;
  for (;;) {
    BodyReader frame(bytes.substr(at));
    std::uint64_t length = 0, check = 0;
    if (!frame.Number(length, 4) || length > kMaxBody || frame.Rest().size() < length + 8) break;
    const std::string_view body = frame.Rest().substr(0, length);
    BodyReader tail(frame.Rest().substr(length));
    tail.Number(check, 8);
    if (check != HashSigsDBBytes(body)) break;
    std::optional<ChangeRecord> record = DecodeBody(body);
    if (!record) break;
    if (record->Kind == ChangeKind::Compacted) log.CompactedBytes += 4 + length + 8;
    log.Records.push_back(std::move(*record));
    at += 4 + length + 8;
    log.WholeBytes = at;
  }
  return log;
}

std::vector<MachineLog> ReadChangeLogs(const std::string& sigsDBPath) {
  const std::string folder = ChangesFolderOf(sigsDBPath);
  std::map<MachineId, MachineLog> logs;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    ThrowErrno(IOStep::Open, folder);
  }
  std::vector<std::pair<MachineId, std::string>> found;
  while (const dirent* entry = ::readdir(dir)) {
    if (const std::optional<MachineId> machine = MachineOfName(entry->d_name))
      found.emplace_back(*machine, folder + "/" + entry->d_name);
  }
  ::closedir(dir);
  for (const auto& [machine, path] : found) {
    ReadResult read;
    try {
      read = ReadFileBytes(path);
    } catch (const IOError& e) {
      if (e.code() == iocode::NotRegularFile || e.code() == iocode::FileNotFound) continue;
      throw;
    }
    if (read.ErrorCode != 0) throw IOError(read.ErrorCode, path);
    logs[machine] = ParseChangeLog(machine, read.Data);
  }
  std::vector<MachineLog> all;
  for (auto& [machine, log] : logs) all.push_back(std::move(log));
  return all;
}

std::string EncodeChanges(std::uint64_t wholeBytes, const std::vector<ChangeRecord>& records) {
  std::string bytes;
  if (wholeBytes == 0) bytes.append(kHeader);
  for (const ChangeRecord& record : records) {
    const std::string body = EncodeBody(record);
    PutNumber(bytes, body.size(), 4);
    bytes.append(body);
    PutNumber(bytes, HashSigsDBBytes(body), 8);
  }
  return bytes;
}

std::uint64_t CompactedBytesOf(const std::vector<ChangeRecord>& records) {
  std::uint64_t bytes = 0;
  for (const ChangeRecord& record : records)
    if (record.Kind == ChangeKind::Compacted) bytes += 4 + EncodeBody(record).size() + 8;
  return bytes;
}

void AppendChanges(const std::string& sigsDBPath, const MachineLog& log, const std::vector<ChangeRecord>& records) {
  AppendToOwnFile(LogPathOf(sigsDBPath, log.Machine), log.WholeBytes, EncodeChanges(log.WholeBytes, records));
}

std::uint64_t RewriteChanges(const std::string& sigsDBPath, const MachineLog& log,
                             const std::vector<ChangeRecord>& records) {
  const std::string path = LogPathOf(sigsDBPath, log.Machine);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) ThrowErrno(IOStep::Status, path);
  if (!S_ISREG(st.st_mode)) throw IOError(iocode::NotRegularFile, path);
  if (st.st_uid != ::geteuid()) throw IOError(iocode::AccessDenied, path);
  // Shorter than it was read: not the log this machine left.
  if (static_cast<std::uint64_t>(st.st_size) < log.WholeBytes) throw IOError(iocode::ReplacedMeanwhile, path);
  const std::string bytes = EncodeChanges(0, records);
  WriteOverFileRead(
      path, [&bytes](ByteSink& sink) { sink.append(bytes); }, FileRead{IdentityOf(st)});
  return bytes.size();
}

}  // namespace tessivo
