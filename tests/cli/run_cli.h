#pragma once
// Runs the built tessivo-cli as a separate process, the way a script or a
// mail program does, and collects what it said.

#include <string>
#include <vector>

namespace tessivo::test {

struct CliResult {
  int Status = -1;  // the exit status; -1 when the process did not exit normally
  std::string Out;
  std::string Err;
};

// The cache folder tessivo-cli is given when it runs in the folder dir.
std::string CacheFolderOf(const std::string& dir);

// Runs tessivo-cli with args, input on its standard input, in the folder dir,
// with the cache folder of dir.
CliResult RunCli(const std::vector<std::string>& args, const std::string& dir, const std::string& input = {});

// The same with standard input read from stdinPath (a FIFO, a device), under
// a time limit and a memory limit: a run that would hang or grow without end
// is killed and ends with a status other than the program's own.
CliResult RunCliBounded(const std::vector<std::string>& args, const std::string& dir, const std::string& stdinPath);

// Runs tessivo-cli as the user nobody when the test runs as root (for whom
// permission bits deny nothing), else as the user running the test.
CliResult RunCliAsNobody(const std::vector<std::string>& args, const std::string& dir);

// Runs tessivo-cli under libfiu's fiu-run with the given fault control
// ("enable name=posix/io/sync/fsync,failinfo=5"), for the system calls of a
// real run to fail on demand.
CliResult RunCliWithFault(const std::string& fault, const std::vector<std::string>& args, const std::string& dir);

// Starts tessivo-cli with args in the folder dir without waiting for it: its
// standard input and output are the files named, its standard error the same
// as its output. Returns its process id.
int StartCli(const std::vector<std::string>& args, const std::string& dir, const std::string& in,
             const std::string& out);

// Waits for a process StartCli started; its exit status, or -1.
int WaitCli(int pid);

}  // namespace tessivo::test
