#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/file_io.h"
#include "temp_dir.h"

namespace tessivo::test {

namespace {

int SpawnCli(const std::vector<std::string>& args, const std::string& dir, const std::string& in,
             const std::string& out, const std::string& err) {
  std::vector<std::string> words{TESSIVO_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  return pid;
}

}  // namespace

int StartCli(const std::vector<std::string>& args, const std::string& dir, const std::string& in,
             const std::string& out) {
  return SpawnCli(args, dir, in, out, out);
}

int WaitCli(int pid) {
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& dir, const std::string& input) {
  const std::string in = dir + "/.stdin";
  const std::string out = dir + "/.stdout";
  const std::string err = dir + "/.stderr";
  WriteBytes(in, input);
  const int pid = SpawnCli(args, dir, in, out, err);
  CliResult result;
  result.status = WaitCli(pid);
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  return result;
}

}  // namespace tessivo::test
