#pragma once
// The window's first load, started before the window is built: on a large
// collection, reading it takes about as long as building the window, and a
// computer with two cores does both at once.

#include <string>
#include <thread>

#include "core/shared_state.h"

namespace tessivo {

class SigPreload {
 public:
  // Starts reading the settings at iniPath and loading the collection they
  // name, on a thread of its own that touches nothing else.
  explicit SigPreload(const std::string& iniPath);
  SigPreload(const SigPreload&) = delete;
  SigPreload& operator=(const SigPreload&) = delete;
  ~SigPreload();

  // Waits for the load, then hands its list and version to state when they
  // are of the file state.sigs is bound to and the file was read whole.
  // Otherwise returns false and lets its own list go: the caller loads as
  // usual, and meets and reports any failure itself.
  bool HandTo(SharedState& state);

 private:
  void Load(const std::string& iniPath);

  SharedState loaded_;
  bool whole_ = false;
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace tessivo
