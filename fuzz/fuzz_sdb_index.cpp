// The record index is a file in the user's cache folder that anything may have
// left there: whatever it holds, a lookup through it never crashes and gives
// only records of the collection as the collection's own rules read them.
//
// Input: two bytes giving the length of the collection's bytes, those bytes,
// then the index after its identity (count, end of the records, offsets), so
// that the fuzzer works on an index that passes the identity check.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/file_io.h"
#include "store/sdb_format.h"
#include "store/sdb_index.h"
#include "store/sdb_view.h"

namespace {

std::string Scratch(const char* name) {
  const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/tessivo-fuzz-index-" + std::to_string(::getpid()) + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t sdbSize = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
  const std::string_view sdb(reinterpret_cast<const char*>(data) + 2, sdbSize);
  const std::string_view body(reinterpret_cast<const char*>(data) + 2 + sdbSize, size - 2 - sdbSize);

  static const std::string sdbPath = Scratch(".sdb");
  static const std::string indexPath = Scratch(".idx");
  tessivo::WriteFileAtomically(sdbPath, sdb);
  std::set<std::string, std::less<>> records;
  tessivo::ForEachSdbRecord(sdb, [&](std::string_view text) { records.emplace(text); });
  {
    // The header of a genuine index of this file, then the fuzzer's bytes.
    const tessivo::SdbIdentity identity = tessivo::SdbReader(sdbPath).Identity();
    std::string index = tessivo::SdbIndexBytes(identity, {}, 0);
    index.resize(index.size() - 2 * sizeof(std::uint64_t));
    index.append(body);
    tessivo::WriteFileAtomically(indexPath, index);
  }
  tessivo::SdbView view(sdbPath, indexPath);
  const std::int64_t count = view.Count();
  if (count < 0) std::abort();
  for (std::int64_t n = 1; n <= std::min<std::int64_t>(count + 1, 64); ++n) {
    const std::optional<std::string> text = view.At(n);
    if (text && !records.contains(*text)) std::abort();
    if (!text && n <= view.Count()) std::abort();
  }
  return 0;
}
