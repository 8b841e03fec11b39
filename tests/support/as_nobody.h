#pragma once
// Runs a check in a child process that has given up root, so that permission
// bits count also where the suite runs as root; an ordinary user runs it as
// itself. The child's exit code comes back: fn's result, 99 when root could not
// be given up, -1 when the child did not exit (a crash, an uncaught throw).

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tessivo::test {

inline int AsNobody(const std::function<int()>& fn) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tessivo::test
