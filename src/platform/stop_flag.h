#pragma once
// A request, made on one thread, that a wait on another end early: the
// window's Cancel while a worker thread waits for another writer's lock.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tessivo {

class StopFlag {
 public:
  // Ends every pause now and every one to come, until Reset.
  void Stop();
  void Reset();
  bool Stopped() const;
  // Pauses for up to pause; returns true at once, or as soon as Stop is
  // called, when the wait is to end.
  bool PauseUnlessStopped(std::chrono::milliseconds pause) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable stopped_;
  bool stop_ = false;
};

}  // namespace tessivo
