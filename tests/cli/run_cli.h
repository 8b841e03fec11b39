#pragma once
// Runs the built tessivo-cli as a separate process, the way a script or a
// mail program does, and collects what it said.

#include <string>
#include <vector>

namespace tessivo::test {

struct CliResult {
  int status = -1;  // the exit status; -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs tessivo-cli with args, input on its standard input, in the folder dir.
CliResult RunCli(const std::vector<std::string>& args, const std::string& dir, const std::string& input = {});

}  // namespace tessivo::test
