// The INI reader takes any bytes without failing, and a key written into any
// file reads back as written.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tessivo::IniFile ini("fuzz.ini", text);
  (void)ini.ReadString("Files", "SigsDBFile", "NONE");
  (void)ini.ReadString("Options", "UseEmInf", "-");

  const std::string value = "/home/user/sigs/quotes.sdb";
  ini.WriteString("Files", "SigsDBFile", value);
  ini.WriteString("Options", "SigIDChar", "N");
  tessivo::IniFile back("fuzz.ini", ini.Serialize());
  if (back.ReadString("Files", "SigsDBFile", "NONE") != value) std::abort();
  if (back.ReadString("Options", "SigIDChar", "Y") != "N") std::abort();
  return 0;
}
