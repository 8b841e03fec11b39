#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/file_io.h"
#include "temp_dir.h"

namespace tessivo::test {

std::string CacheFolderOf(const std::string& dir) { return dir + "/.cache"; }

namespace {

CliResult Spawn(std::vector<std::string> words, const std::string& dir, const std::string& stdinPath) {
  const std::string out = dir + "/.stdout";
  const std::string err = dir + "/.stderr";
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The record index goes to a cache folder of the test's own, never the user's.
  std::vector<std::string> settings{"XDG_CACHE_HOME=" + CacheFolderOf(dir)};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).starts_with("XDG_CACHE_HOME=")) continue;
    settings.emplace_back(*e);
  }
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinPath.c_str(), O_RDONLY | O_NONBLOCK, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);

  CliResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& dir, const std::string& input) {
  const std::string in = dir + "/.stdin";
  WriteBytes(in, input);
  std::vector<std::string> words{TESSIVO_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  return Spawn(std::move(words), dir, in);
}

CliResult RunCliBounded(const std::vector<std::string>& args, const std::string& dir, const std::string& stdinPath) {
  std::vector<std::string> words{"timeout", "-s", "KILL", "20"};
#ifndef TESSIVO_SANITIZED  // the sanitizers reserve more address space than any sensible limit
  words.insert(words.end(), {"prlimit", "--as=1073741824"});
#endif
  words.push_back(TESSIVO_CLI_PATH);
  words.insert(words.end(), args.begin(), args.end());
  return Spawn(std::move(words), dir, stdinPath);
}

CliResult RunCliAsNobody(const std::vector<std::string>& args, const std::string& dir) {
  const std::string in = dir + "/.stdin";
  WriteBytes(in, "");
  std::vector<std::string> words;
  if (::getuid() == 0) words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  words.push_back(TESSIVO_CLI_PATH);
  words.insert(words.end(), args.begin(), args.end());
  return Spawn(std::move(words), dir, in);
}

CliResult RunCliWithFault(const std::string& fault, const std::vector<std::string>& args, const std::string& dir) {
  const std::string in = dir + "/.stdin";
  WriteBytes(in, "");
  std::vector<std::string> words{"fiu-run", "-x", "-c", fault, TESSIVO_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  return Spawn(std::move(words), dir, in);
}

}  // namespace tessivo::test
