/*
 * Keeps one flag under a mutex, with a condition variable that lets Stop wake the threads sleeping
 * in PauseUnlessStopped.
 */
#include "platform/stop_flag.h"

namespace tessivo {

void StopFlag::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
}

void StopFlag::Reset() {
  const std::lock_guard<std::mutex> lock(mutex_);
  stop_ = false;
}

bool StopFlag::Stopped() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

bool StopFlag::PauseUnlessStopped(std::chrono::milliseconds pause) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The flag is tested before sleeping, so an earlier Stop returns true without any wait; a
  // timeout returns false.
  return stopped_.wait_for(lock, pause, [this] { return stop_; });
}

}  // namespace tessivo
