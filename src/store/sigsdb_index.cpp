/*
 * Turns the result of one full scan into a sealed file of fixed-size entries, and later answers
 * for single records from it without a scan. WriteSigsDBIndex fetches the key, lets
 * SigsDBIndexBytes lay out header and entries, and writes them in one piece. Open tests the header
 * once and keeps the descriptor, key and header seal; OffsetOf then reads and tests one entry per
 * call. Both directions depend on the same field order and sizes, and a reading that fails a test
 * gives an empty optional.
 */
#include "store/sigsdb_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/file_io.h"
#include "platform/user_folders.h"

namespace tessivo {
namespace {

// An array without a closing NUL, so sizeof is exactly the eight bytes written, compared and
// sealed.
constexpr char kMagic[8] = {'T', 'S', 'V', 'I', 'D', 'X', '0', '2'};
// identity (7), the clock at the scan's open, count, end of the records
constexpr std::size_t kFields = 10;
// The extra field is the header's seal: 8 + 11 * 8 = 96 bytes, where the entries begin.
constexpr std::size_t kHeaderBytes = sizeof kMagic + (kFields + 1) * sizeof(std::uint64_t);
constexpr std::size_t kEntryBytes = 2 * sizeof(std::uint64_t);  // an offset and its seal

// The order here is the file's layout: Open reads the fields back by position, 0 to 9, so a change
// here needs the same change there. The signed times survive the cast to unsigned and back.
std::array<std::uint64_t, kFields> HeaderFields(const SigsDBScanFacts& facts) {
  const FileIdentity& id = facts.Identity;
  return {id.Device,
          id.Inode,
          id.Size,
          static_cast<std::uint64_t>(id.MtimeSeconds),
          static_cast<std::uint64_t>(id.MtimeNanoseconds),
          static_cast<std::uint64_t>(id.CtimeSeconds),
          static_cast<std::uint64_t>(id.CtimeNanoseconds),
          static_cast<std::uint64_t>(facts.OpenedAt),
          facts.Offsets.size(),
          facts.DataEnd};
}

// Views the object's own memory, so it must outlive the view and have no padding; the callers pass
// 64-bit numbers and arrays of them.
std::string_view BytesOf(const auto& value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

// The header's seal ties an entry to one index and n ties it to its place, so an entry moved to
// another position or taken from an older index fails.
std::uint64_t EntrySeal(const UserHashKey& key, std::uint64_t headerSeal, std::uint64_t n, std::uint64_t offset) {
  const std::array<std::uint64_t, 3> sealed{headerSeal, n, offset};
  return SipHash24(key, BytesOf(sealed));
}

// A short read counts as a failure, so a caller never goes on with a half-filled buffer.
bool ReadExactly(int fd, void* into, std::size_t size, std::uint64_t offset) {
  return ReadFullyAt(fd, into, size, offset) == static_cast<ssize_t>(size);
}

}  // namespace

std::string SigsDBIndexPath(const std::string& sigsDBPath) {
  return UserCacheFolder() + "/" + KeyedName(sigsDBPath, "idx");
}

std::optional<SigsDBIndex> SigsDBIndex::Open(const std::string& indexPath, const FileIdentity& identity) {
  if (indexPath.empty()) return std::nullopt;
  const std::optional<UserHashKey> key = LoadUserHashKey(FolderOf(indexPath));
  if (!key) return std::nullopt;
  // O_NONBLOCK keeps the open from waiting when a FIFO stands at the path; the S_ISREG test below
  // then refuses it.
  const int fd = ::open(indexPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  SigsDBIndex index(fd, *key);  // closes fd on every way out
  struct stat st {};
  char header[kHeaderBytes];
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadExactly(fd, header, sizeof header, 0) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  std::array<std::uint64_t, kFields> fields{};
  std::uint64_t seal = 0;
  std::memcpy(fields.data(), header + sizeof kMagic, sizeof fields);
  std::memcpy(&seal, header + sizeof kMagic + sizeof fields, sizeof seal);
  // The seal covers the 88 bytes before it and is tested before any field is used.
  if (seal != SipHash24(*key, std::string_view(header, sizeof kMagic + sizeof fields))) return std::nullopt;
  const FileIdentity made{fields[0],
                          fields[1],
                          fields[2],
                          static_cast<std::int64_t>(fields[3]),
                          static_cast<std::int64_t>(fields[4]),
                          static_cast<std::int64_t>(fields[5]),
                          static_cast<std::int64_t>(fields[6])};
  const std::uint64_t count = fields[8];
  // A record takes at least one byte, so a count above the file's size cannot be true. The clock
  // test is the one WriteSigsDBIndex makes before writing.
  if (made != identity || !StampsSettled(made, static_cast<std::int64_t>(fields[7])) || count > identity.Size ||
      fields[9] > identity.Size)
    return std::nullopt;
  // With 3 records the file must be 96 + 3 * 16 = 144 bytes; a cut or lengthened one is refused
  // here, before any entry is read.
  if (static_cast<std::uint64_t>(st.st_size) != kHeaderBytes + count * kEntryBytes) return std::nullopt;
  index.headerSeal_ = seal;
  index.count_ = static_cast<std::int64_t>(count);
  index.dataEnd_ = fields[9];
  return index;
}

// Leaves -1 behind, so only one of the two objects closes the descriptor.
SigsDBIndex::SigsDBIndex(SigsDBIndex&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      key_(other.key_),
      headerSeal_(other.headerSeal_),
      count_(other.count_),
      dataEnd_(other.dataEnd_) {}

// The swap hands the old descriptor to other, whose destructor closes it. Since other keeps its
// own seal and count beside that descriptor, it is fit only to be destroyed or assigned to
// afterwards.
SigsDBIndex& SigsDBIndex::operator=(SigsDBIndex&& other) noexcept {
  std::swap(fd_, other.fd_);
  key_ = other.key_;
  headerSeal_ = other.headerSeal_;
  count_ = other.count_;
  dataEnd_ = other.dataEnd_;
  return *this;
}

SigsDBIndex::~SigsDBIndex() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::uint64_t> SigsDBIndex::OffsetOf(std::int64_t n) const {
  // Must come before the subtraction below, which would wrap for n = 0 once unsigned.
  if (n < 1 || n > count_) return std::nullopt;
  std::array<std::uint64_t, 2> entry{};  // the offset and its seal
  // Entries are found by arithmetic alone: record 3 lies at 96 + 2 * 16 = 128.
  if (!ReadExactly(fd_, entry.data(), sizeof entry, kHeaderBytes + static_cast<std::uint64_t>(n - 1) * kEntryBytes))
    return std::nullopt;
  if (entry[1] != EntrySeal(key_, headerSeal_, static_cast<std::uint64_t>(n), entry[0])) return std::nullopt;
  return entry[0];
}

std::string SigsDBIndexBytes(const UserHashKey& key, const SigsDBScanFacts& facts) {
  const std::array<std::uint64_t, kFields> fields = HeaderFields(facts);
  std::string bytes(kMagic, sizeof kMagic);
  bytes.append(BytesOf(fields));
  // Taken while bytes holds just the magic and the fields, the same span Open hashes; the entry
  // seals below need it.
  const std::uint64_t headerSeal = SipHash24(key, bytes);
  bytes.append(BytesOf(headerSeal));
  bytes.reserve(bytes.size() + facts.Offsets.size() * kEntryBytes);
  std::uint64_t n = 0;
  for (const std::uint64_t offset : facts.Offsets) {
    // The number is raised before use, so the first entry is sealed as 1, matching OffsetOf's
    // numbering.
    const std::array<std::uint64_t, 2> entry{offset, EntrySeal(key, headerSeal, ++n, offset)};
    bytes.append(BytesOf(entry));
  }
  return bytes;
}

void WriteSigsDBIndex(const std::string& indexPath, const SigsDBScanFacts& facts) noexcept {
  if (indexPath.empty() || !StampsSettled(facts.Identity, facts.OpenedAt)) return;
  try {
    // The key lies in the index's own folder, so the folder has to exist before a key can be made.
    MakeUserFolder(FolderOf(indexPath));
    const std::optional<UserHashKey> key = LoadOrMakeUserHashKey(FolderOf(indexPath));
    if (key) WriteFileAtomically(indexPath, SigsDBIndexBytes(*key, facts), NewFileAccess::OwnerOnly);
  } catch (...) {
    // Without an index the next run scans the collection again; nothing else is lost.
  }
}

}  // namespace tessivo
