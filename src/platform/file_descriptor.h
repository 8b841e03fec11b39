#pragma once
// An open file descriptor that is closed when it goes out of scope.

#include <unistd.h>

#include <utility>

namespace tessivo {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // Closes now and returns close's result, so that a failed close is not lost.
  int closeChecked() { return ::close(release()); }

 private:
  int fd_;
};

}  // namespace tessivo
