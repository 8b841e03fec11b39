/*
 * Keeps a random id for this machine in one file and, for each collection, a ledger line with the
 * id and the length its log had after the last append. OwnLog takes up a log that holds bytes only
 * if the ledger line matches it; NoteOwnLog has to follow each append, or the next call finds a
 * difference and changes the id.
 */
#include "store/this_machine.h"

#include <sys/random.h>

#include <algorithm>

#include "platform/atomic_write.h"
#include "platform/file_read.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"

namespace tessivo {
namespace {

constexpr const char* kMachineFile = "/machine-id";

std::string MachineFile() { return UserStateFolder() + kMachineFile; }

// What this machine noted of its log of a collection: its id and the log's length.
std::string LedgerPath(const std::string& sigsDBPath) {
  return UserStateFolder() + "/" + KeyedName(sigsDBPath, "logged");
}

std::string LedgerLine(const MachineLog& log) {
  return log.Machine.Hex() + " " + std::to_string(log.WholeBytes) + "\n";
}

// A file that cannot be read gives an empty string, which is neither a valid id nor equal to a
// ledger line, so callers need no error path.
std::string ReadSmallFile(const std::string& path) {
  try {
    ReadResult read = ReadFileBytes(path, 4096);
    return read.ErrorCode == 0 ? read.Data : std::string();
  } catch (const IOError&) {
    return {};
  }
}

std::optional<MachineId> StoredMachine() {
  const std::string hex = ReadSmallFile(MachineFile());
  MachineId id;
  if (hex.size() != 2 * id.Bytes.size() + 1 || hex.back() != '\n') return std::nullopt;
  for (std::size_t i = 0; i < id.Bytes.size(); ++i) {
    // Checked before std::stoi, which would take a sign or a leading space, such as "+f", as part
    // of a number.
    const std::string pair = hex.substr(2 * i, 2);
    if (pair.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    id.Bytes[i] = static_cast<unsigned char>(std::stoi(pair, nullptr, 16));
  }
  return id;
}

MachineId NewMachine() {
  MachineId id;
  if (::getrandom(id.Bytes.data(), id.Bytes.size(), 0) != static_cast<ssize_t>(id.Bytes.size()))
    ThrowErrno(IOStep::Read, MachineFile());
  MakeUserFolder(UserStateFolder());
  // Stored before it is returned: if the write throws, no log is started under an id the next run
  // would not know.
  WriteFileAtomically(MachineFile(), id.Hex() + "\n", NewFileAccess::OwnerOnly);
  return id;
}

}  // namespace

MachineLog OwnLog(const std::string& sigsDBPath, const std::vector<MachineLog>& logs) {
  std::optional<MachineId> id = StoredMachine();
  if (!id) id = NewMachine();
  const auto found = std::find_if(logs.begin(), logs.end(), [&](const MachineLog& log) { return log.Machine == *id; });
  if (found != logs.end() && found->WholeBytes > 0 && ReadSmallFile(LedgerPath(sigsDBPath)) != LedgerLine(*found)) {
    MachineLog fresh;
    // This replaces the stored id for all collections, so the others find no log under it and
    // start a new one too. A log with WholeBytes 0 never gets here, as it needs no ledger.
    fresh.Machine = NewMachine();
    return fresh;
  }
  if (found != logs.end()) return *found;
  MachineLog fresh;
  fresh.Machine = *id;
  return fresh;
}

void NoteOwnLog(const std::string& sigsDBPath, const MachineLog& log) noexcept {
  try {
    MakeUserFolder(UserStateFolder());
    WriteFileAtomically(LedgerPath(sigsDBPath), LedgerLine(log), NewFileAccess::OwnerOnly);
  } catch (...) {
    // The next append takes a new id: costly for nobody.
  }
}

}  // namespace tessivo
