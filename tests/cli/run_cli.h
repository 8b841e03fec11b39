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

// Starts tessivo-cli with args in the folder dir without waiting for it: its
// standard input and output are the files named, its standard error the same
// as its output. Returns its process id.
int StartCli(const std::vector<std::string>& args, const std::string& dir, const std::string& in,
             const std::string& out);

// Waits for a process StartCli started; its exit status, or -1.
int WaitCli(int pid);

}  // namespace tessivo::test
