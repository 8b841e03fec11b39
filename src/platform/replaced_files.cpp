#include "platform/replaced_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace tessivo {
namespace {

std::mutex heldLock;
bool deferring = false;
std::vector<int> held;  // descriptors of the files removed while deferring

void CloseAll(const std::vector<int>& fds) {
  for (const int fd : fds) ::close(fd);
}

// In the child, between fork and _exit, only calls safe there: everything
// but keep (sorted) is closed, then the child waits for the parent to close
// its own descriptors (the end of wait), and ends, closing keep.
[[noreturn]] void FreeInChild(const std::vector<int>& keep, int wait) {
  unsigned from = 0;
  for (const int fd : keep) {
    if (static_cast<unsigned>(fd) > from) ::close_range(from, static_cast<unsigned>(fd) - 1, 0);
    from = static_cast<unsigned>(fd) + 1;
  }
  ::close_range(from, ~0U, 0);
  char byte = 0;
  while (::read(wait, &byte, 1) < 0 && errno == EINTR) {
  }
  ::_exit(0);
}

}  // namespace

void RemoveReplacedFile(const std::string& path) noexcept {
  {
    const std::lock_guard<std::mutex> guard(heldLock);
    if (deferring) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
      if (fd >= 0) held.push_back(fd);
    }
  }
  ::unlink(path.c_str());
}

FreeReplacedFilesAfterwards::FreeReplacedFilesAfterwards() {
  const std::lock_guard<std::mutex> guard(heldLock);
  deferring = true;
}

FreeReplacedFilesAfterwards::~FreeReplacedFilesAfterwards() {
  std::vector<int> fds;
  {
    const std::lock_guard<std::mutex> guard(heldLock);
    deferring = false;
    fds.swap(held);
  }
  if (fds.empty()) return;
  int wait[2];
  if (::pipe2(wait, O_CLOEXEC) != 0) {
    CloseAll(fds);
    return;
  }
  std::vector<int> keep = fds;
  keep.push_back(wait[0]);
  std::sort(keep.begin(), keep.end());
  const pid_t child = ::fork();
  if (child == 0) FreeInChild(keep, wait[0]);
  ::close(wait[0]);
  // Closed first here, so that the child's descriptors are the last ones.
  CloseAll(fds);
  ::close(wait[1]);
}

}  // namespace tessivo
