/*
 * Each run is built as a word list, optional launcher first, then the tessivo-cli path, then its
 * arguments, and is spawned with a rewritten environment and its standard streams tied to files.
 * The launchers add limits, another user or injected faults without a change to the spawning code.
 * The blocking runs wait for the exit and then read the output files back, while StartCli returns
 * at once and leaves its caller to pass the process id to WaitCli. Blocking runs in one folder
 * share the same stream files, so they must follow one another.
 */
#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/file_io.h"
#include "temp_dir.h"

namespace tessivo::test {

std::string CacheFolderOf(const std::string& dir) { return dir + "/.cache"; }

namespace {

// Named by ctest, so that a copy of the build runs its own; run by hand, the
// test runs the one it was built beside.
std::string CliPath() {
  const char* named = std::getenv("TESSIVO_CLI");
  return named != nullptr ? named : TESSIVO_CLI_PATH;
}

// Starts words[0] (looked up in PATH) in dir with the given standard streams.
int Spawn(std::vector<std::string> words, const std::string& dir, const std::string& in, const std::string& out,
          const std::string& err) {
  // These pointers refer to the strings in words, so words must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The record index, the round of --no-repeat, what this machine logged and
  // the trash are in folders of the test's own, never the user's.
  std::vector<std::string> settings{"XDG_CACHE_HOME=" + CacheFolderOf(dir), "XDG_STATE_HOME=" + dir + "/.state",
                                    "XDG_DATA_HOME=" + dir + "/.data"};
  // Dropping the inherited values leaves one entry per name, so the child cannot pick up the
  // user's folder.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view variable(*e);
    if (variable.starts_with("XDG_CACHE_HOME=") || variable.starts_with("XDG_STATE_HOME=") ||
        variable.starts_with("XDG_DATA_HOME="))
      continue;
    settings.emplace_back(*e);
  }
  // Pointers are taken only once settings is complete, since growing the vector can move its
  // strings.
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging the
  // child before it starts. The actions run in the order added, so relative stream paths are
  // resolved before the change to dir.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY | O_NONBLOCK, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  return pid;
}

CliResult Run(std::vector<std::string> words, const std::string& dir, const std::string& stdinPath) {
  const std::string out = dir + "/.stdout";
  const std::string err = dir + "/.stderr";
  const int pid = Spawn(std::move(words), dir, stdinPath, out, err);
  CliResult result;
  result.Status = WaitCli(pid);
  result.Out = ReadWholeFile(out);
  result.Err = ReadWholeFile(err);
  return result;
}

std::vector<std::string> CliWords(std::vector<std::string> prefix, const std::vector<std::string>& args) {
  prefix.push_back(CliPath());
  prefix.insert(prefix.end(), args.begin(), args.end());
  return prefix;
}

std::string EmptyStdin(const std::string& dir) {
  const std::string in = dir + "/.stdin";
  WriteBytes(in, "");
  return in;
}

}  // namespace

int StartCli(const std::vector<std::string>& args, const std::string& dir, const std::string& in,
             const std::string& out) {
  return Spawn(CliWords({}, args), dir, in, out, out);
}

// A wait interrupted by a signal is taken up again. An exit with 3 gives 3; a death by SIGKILL
// gives -1.
int WaitCli(int pid) {
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& dir, const std::string& input) {
  const std::string in = dir + "/.stdin";
  WriteBytes(in, input);
  return Run(CliWords({}, args), dir, in);
}

CliResult RunCliBounded(const std::vector<std::string>& args, const std::string& dir, const std::string& stdinPath) {
  std::vector<std::string> prefix{"timeout", "-s", "KILL", "20"};
#ifndef TESSIVO_SANITIZED  // the sanitizers reserve more address space than any sensible limit
  // prlimit stands after timeout, so the limit of 1073741824 bytes (1 GiB) falls on tessivo-cli
  // and not on timeout itself.
  prefix.insert(prefix.end(), {"prlimit", "--as=1073741824"});
#endif
  return Run(CliWords(std::move(prefix), args), dir, stdinPath);
}

CliResult RunCliAsNobody(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> prefix;
  // Root's supplementary groups are cleared too, as they could still grant access through group
  // permission bits.
  if (::getuid() == 0) prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  return Run(CliWords(std::move(prefix), args), dir, EmptyStdin(dir));
}

CliResult RunCliWithFault(const std::string& fault, const std::vector<std::string>& args, const std::string& dir) {
  return Run(CliWords({"fiu-run", "-x", "-c", fault}, args), dir, EmptyStdin(dir));
}

}  // namespace tessivo::test
