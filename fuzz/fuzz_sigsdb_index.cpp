// The record index is a file in the user's cache folder that anything may have
// left there: whatever it holds, a lookup through it never crashes and gives
// only records of the collection as the collection's own rules read them.
//
// Input: two bytes giving the length of the collection's bytes (its low 15
// bits) and the mode (its top bit), those bytes, then the index's body. Mode 0: the body follows the
// genuine magic and identity of an index of this file, unsealed, as a damaged
// or forged index would. Mode 1: the collection holds no end mark, and the
// body (the end of the records, then the offsets) is sealed with the user's
// key, as a mistaken scan of the program's own would be: what the file can
// disprove must still be caught.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "store/sigsdb_format.h"
#include "store/sigsdb_index.h"
#include "store/sigsdb_view.h"

namespace {

std::string Scratch(const char* name) {
  const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/tessivo-fuzz-index-" + std::to_string(::getpid()) + name;
}

std::uint64_t Number(std::string_view bytes, std::size_t at) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool sealed = (data[1] & 0x80) != 0;
  const std::size_t sigsDBSize = std::min<std::size_t>(size - 2, data[0] | ((data[1] & 0x7f) << 8));
  std::string sigsDB(reinterpret_cast<const char*>(data) + 2, sigsDBSize);
  const std::string_view body(reinterpret_cast<const char*>(data) + 2 + sigsDBSize, size - 2 - sigsDBSize);
  if (sealed) std::erase(sigsDB, '\x1a');

  static const std::string folder = Scratch("");
  static const std::string sigsDBPath = folder + "/q.sdb";
  static const std::string indexPath = folder + "/q.idx";
  static const tessivo::UserHashKey key = [] {
    ::mkdir(folder.c_str(), 0700);
    return tessivo::LoadOrMakeUserHashKey(folder).value();
  }();
  tessivo::WriteFileAtomically(sigsDBPath, sigsDB);
  std::set<std::string, std::less<>> records;
  tessivo::ForEachSigsDBRecordOfData(tessivo::DataBeforeCtrlZ(sigsDB),
                                     [&](std::string_view text) { records.emplace(text); });
  {
    const tessivo::SigsDBReader reader(sigsDBPath);
    // A scan long after the file's last change, so that only the body decides.
    tessivo::SigsDBScanFacts facts{reader.Identity(), reader.OpenedAt() + 10'000'000'000, {}, 0};
    std::string index;
    if (sealed) {
      std::vector<std::uint64_t> offsets;
      for (std::size_t at = 8; at + 8 <= body.size(); at += 8) offsets.push_back(Number(body, at));
      facts.Offsets = offsets;
      facts.DataEnd = body.size() >= 8 ? Number(body, 0) : 0;
      index = tessivo::SigsDBIndexBytes(key, facts);
    } else {
      index = tessivo::SigsDBIndexBytes(key, facts).substr(0, 8 + 8 * 8);  // the magic and the identity
      index.append(body);
    }
    tessivo::WriteFileAtomically(indexPath, index);
  }
  tessivo::SigsDBView view(sigsDBPath, indexPath);
  const std::int64_t count = view.Count();
  if (count < 0) std::abort();
  for (std::int64_t n = 1; n <= std::min<std::int64_t>(count + 1, 64); ++n) {
    const std::optional<std::string> text = view.At(n);
    if (text && !records.contains(*text)) std::abort();
    if (!text && n <= view.Count()) std::abort();
  }
  return 0;
}
