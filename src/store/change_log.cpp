/*
 * Turns change records into the bytes of a log file and back, and finds, reads and appends to the
 * logs beside a SigsDB file. ReadChangeLogs picks the files whose names are machine ids and hands
 * their bytes to ParseChangeLog, which stops at the first record that is not whole and notes in
 * WholeBytes how far it got. AppendChanges passes that length on, both as the place to write and
 * to tell EncodeChanges whether a header is due. EncodeBody and DecodeBody must change together,
 * since a body carries no field names or widths.
 */
#include "store/change_log.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/file_append.h"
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

// Lowest byte first, whatever the machine's own order: 0x0102 in four bytes is 02 01 00 00. Bits
// beyond the given width are dropped.
void PutNumber(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutMachine(std::string& out, const MachineId& machine) {
  out.append(reinterpret_cast<const char*>(machine.Bytes.data()), machine.Bytes.size());
}

// Reads numbers off the front of a record's body; false once it runs short.
class BodyReader {
 public:
  // Keeps a view only, so the bytes must outlive the reader.
  explicit BodyReader(std::string_view bytes) : rest_(bytes) {}
  bool Number(std::uint64_t& value, std::size_t bytes) {
    // Checked before anything is touched, so a failed read leaves both the value and the remaining
    // bytes as they were.
    if (rest_.size() < bytes) return false;
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(bytes);
    return true;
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

// Each body opens with 17 bytes: kind, number and clock. An Undo adds 8 and comes to 25.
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
      // The text goes last and without a length of its own; DecodeBody takes all that remains of
      // the body as the text.
      body.append(record.Text);
      break;
    case ChangeKind::Delete:
      PutNumber(body, record.TextHash, 8);
      PutNumber(body, record.TextLength, 4);
      PutNumber(body, record.Copy, 4);
      // The count must come before the tags, as it is all that tells the reader how many follow,
      // at 24 bytes each.
      PutNumber(body, record.Covered.size(), 4);
      for (const ChangeTag& tag : record.Covered) {
        PutMachine(body, tag.Machine);
        PutNumber(body, tag.Seq, 8);
      }
      break;
    case ChangeKind::Undo: PutNumber(body, record.Undone, 8); break;
    case ChangeKind::Seen:
      PutNumber(body, record.FileHash, 8);
      PutNumber(body, record.Holds.size(), 4);
      // The map's order is fixed, so equal Holds give equal bytes.
      for (const auto& [machine, count] : record.Holds) {
        PutMachine(body, machine);
        PutNumber(body, count, 8);
      }
      break;
  }
  return body;
}

// Gives nothing for a body that is too short, too long or of a kind not handled here;
// ParseChangeLog then ends the log at that record.
std::optional<ChangeRecord> DecodeBody(std::string_view body) {
  BodyReader in(body);
  ChangeRecord record;
  // The four-byte fields are read into 64-bit locals because Number fills only that type; the
  // casts below lose nothing.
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
      // The sig is known by this hash in the index and in other machines' deletes, so a text that
      // does not match it is refused even when the record's checksum holds.
      if (HashSigsDBBytes(record.Text) != record.TextHash) return std::nullopt;
      return record;
    case ChangeKind::Delete:
      if (!in.Number(record.TextHash, 8) || !in.Number(textLength, 4) || !in.Number(copy, 4) || !in.Number(count, 4))
        return std::nullopt;
      record.Copy = static_cast<std::uint32_t>(copy);
      record.TextLength = static_cast<std::uint32_t>(textLength);
      // No room is set aside by count; one larger than the body can hold fails at the first tag
      // that runs short.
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
      if (!in.Number(record.FileHash, 8) || !in.Number(count, 4)) return std::nullopt;
      for (std::uint64_t i = 0; i < count; ++i) {
        MachineId machine;
        std::uint64_t held = 0;
        if (!in.Machine(machine) || !in.Number(held, 8)) return std::nullopt;
        record.Holds[machine] = held;
      }
      break;
    default: return std::nullopt;
  }
  // Bytes left over mean the body is not laid out as read here. An Add has returned already, its
  // text having used up the rest.
  if (!in.Empty()) return std::nullopt;
  return record;
}

// Capitals are refused, which leaves each machine just one file name, the one Hex writes.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The machine a log's file name names: 32 lower-case hex digits and ".log".
std::optional<MachineId> MachineOfName(std::string_view name) {
  MachineId machine;
  // Two digits for each of the 16 bytes and four characters of extension make 36.
  if (name.size() != 2 * machine.Bytes.size() + kLogExtension.size() || !name.ends_with(kLogExtension))
    return std::nullopt;
  for (std::size_t i = 0; i < machine.Bytes.size(); ++i) {
    const int high = HexDigit(name[2 * i]), low = HexDigit(name[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The digits a3 give 10 * 16 + 3, or 163.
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
  // Readers and writers both get the folder from here, so they agree on it. A target named sigs in
  // /d has its logs in /d/.sigs.changes.
  const std::string target = WrittenPath(sigsDBPath);
  return FolderOf(target) + "/." + FileNameOf(target) + ".changes";
}

std::string LogPathOf(const std::string& sigsDBPath, const MachineId& machine) {
  return ChangesFolderOf(sigsDBPath) + "/" + machine.Hex() + std::string(kLogExtension);
}

MachineLog ParseChangeLog(const MachineId& machine, std::string_view bytes) {
  MachineLog log;
  log.Machine = machine;
  // WholeBytes stays 0, which makes EncodeChanges begin with the header.
  if (!bytes.starts_with(kHeader)) return log;
  std::size_t at = kHeader.size();
  log.WholeBytes = at;
  for (;;) {
    BodyReader frame(bytes.substr(at));
    std::uint64_t length = 0, check = 0;
    // At the end of an intact log no bytes remain and the length cannot be read, so the loop ends
    // here too. The size test covers the body and its 8-byte checksum, so the reads below cannot
    // run short.
    if (!frame.Number(length, 4) || length > kMaxBody || frame.Rest().size() < length + 8) break;
    const std::string_view body = frame.Rest().substr(0, length);
    BodyReader tail(frame.Rest().substr(length));
    tail.Number(check, 8);
    // Comes before decoding, so a damaged body is never interpreted.
    if (check != HashSigsDBBytes(body)) break;
    std::optional<ChangeRecord> record = DecodeBody(body);
    if (!record) break;
    log.Records.push_back(std::move(*record));
    // After the 18-byte header, an Undo with its 25-byte body takes 4 + 25 + 8 = 37 bytes and
    // moves at to 55.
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
    // No folder means no logs yet. Other failures throw, as an empty answer would pass for a
    // collection without history.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    ThrowErrno(IOStep::Open, folder);
  }
  // The names are gathered and the folder closed before any file is read, so an exception from
  // reading leaves no open handle.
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
      // A file may vanish between the listing and the read. Any other error goes to the caller
      // instead of quietly dropping that machine's events.
      if (e.code() == iocode::NotRegularFile || e.code() == iocode::FileNotFound) continue;
      throw;
    }
    if (read.ErrorCode != 0) throw IOError(read.ErrorCode, path);
    // A file without the header still gets an entry, with no records and WholeBytes 0.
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
    // The checksum covers the body alone; a wrong length shows because the checksum is then looked
    // for in the wrong place.
    const std::string body = EncodeBody(record);
    PutNumber(bytes, body.size(), 4);
    bytes.append(body);
    PutNumber(bytes, HashSigsDBBytes(body), 8);
  }
  return bytes;
}

// The log is not updated here. Before appending again the caller needs one with the new
// WholeBytes, or the old length is passed once more.
void AppendChanges(const std::string& sigsDBPath, const MachineLog& log, const std::vector<ChangeRecord>& records) {
  AppendToOwnFile(LogPathOf(sigsDBPath, log.Machine), log.WholeBytes, EncodeChanges(log.WholeBytes, records));
}

}  // namespace tessivo
