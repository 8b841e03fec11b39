// The SigsDB reader takes any bytes; what it reads, the writer stores so that it
// reads back as the same records.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/sigsdb_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> records;
  tessivo::ForEachSigsDBRecordOfData(tessivo::DataBeforeCtrlZ(bytes), [&](std::string_view text) {
    if (text.size() > tessivo::kMaxStoredSigLength || text.find('\0') != std::string_view::npos ||
        text.find('\x1a') != std::string_view::npos)
      std::abort();
    records.push_back(text);
  });
  std::string stored;
  for (auto text : records) tessivo::AppendSigsDBRecord(stored, text);
  std::vector<std::string_view> again;
  tessivo::ForEachSigsDBRecordOfData(tessivo::DataBeforeCtrlZ(stored),
                                     [&](std::string_view text) { again.push_back(text); });
  // A trailing 1201-byte record is stored without NUL; reading it back cannot
  // tell it from the same text, so the lists are equal.
  if (again != records) std::abort();
  return 0;
}
