#pragma once
// A folder with an INI file and a small collection for tessivo-cli to work on.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "run_cli.h"
#include "settings/settings.h"
#include "store/sigsdb_format.h"
#include "temp_dir.h"

namespace tessivo::test {

class CliTest : public ::testing::Test {
 protected:
  TempDir dir_;
  const std::string db_ = dir_.file("sigs.sdb");
  const std::string ini_ = dir_.file("Tessivo.ini");
  const std::string active_ = dir_.file("active.sig");
  const std::string info_ = dir_.file("info.txt");

  static std::string SigsDBOf(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& t : texts) AppendSigsDBRecord(bytes, t);
    return bytes;
  }
  void WriteSigs(std::initializer_list<std::string> texts) const { WriteBytes(db_, SigsDBOf(texts)); }

  // Writes the INI file naming the collection, the active sig file and the
  // e-mail info file of this folder, with the given flags (and further
  // [Options] lines, such as "WindowsText=+\r\n").
  void WriteIni(const std::string& sigIdChar, const std::string& useEmInf, const std::string& infoPath = "",
                const std::string& moreOptions = "") const {
    WriteBytes(ini_, "[Files]\r\nSigsDBFile=" + db_ + "\r\nActiveFile=" + active_ + "\r\nEmailInfFile=" +
                         (infoPath.empty() ? info_ : infoPath) + "\r\n[Options]\r\nUseEmInf=" + useEmInf +
                         "\r\nUseActive=-\r\nSigIDChar=" + sigIdChar + "\r\n" + moreOptions);
  }

  // The settings as the program reads them from that INI file.
  Settings IniSettings() const {
    Settings s;
    LoadSettings(s, ini_);
    return s;
  }

  CliResult Run(std::vector<std::string> args, const std::string& input = {}) const {
    args.insert(args.begin(), {"--ini", ini_});
    return RunCli(args, dir_.path(), input);
  }

  static std::string Lf(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
  }
};

}  // namespace tessivo::test
