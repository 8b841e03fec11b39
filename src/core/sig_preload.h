#pragma once
// The window's first load, started before the window is built: on a
// collection of some size, reading it takes about as long as building the
// window, and a computer with two cores does both at once. A large one
// (WorthShowingAhead) waits instead until the window showing its first sig,
// read on its own, is up: the two would share the cores, and the window would
// come later. The window then takes the list over once the load has ended.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/shared_state.h"

namespace tessivo {

class SigPreload {
 public:
  // Starts reading the settings at iniPath and loading the collection they
  // name, on a thread of its own that touches nothing else. holdBack, when
  // given, runs on that thread before anything is read (a test holds the
  // load back with it).
  explicit SigPreload(const std::string& iniPath, std::function<void()> holdBack = {});
  SigPreload(const SigPreload&) = delete;
  SigPreload& operator=(const SigPreload&) = delete;
  ~SigPreload();

  // Lets the load of a large collection begin. HandTo and the end of the
  // preload let it go too.
  void Go();

  // Whether the load has ended, so that HandTo waits for nothing.
  bool Ready() const;
  // Calls tell once the load has ended: at once when it has, otherwise on the
  // load's thread as it ends. One tell at a time; a later one replaces it.
  void WhenReady(std::function<void()> tell);

  // Lets the load go and waits for it, then hands its list and version to state when they
  // are of the file state.Sigs is bound to and the file was read whole.
  // Otherwise returns false and lets its own list go: the caller loads as
  // usual, and meets and reports any failure itself.
  bool HandTo(SharedState& state);

 private:
  void Load(const std::string& iniPath, const std::function<void()>& holdBack);

  SharedState loaded_;
  bool whole_ = false;
  mutable std::mutex mutex_;  // for the three below
  std::condition_variable going_;
  bool go_ = false;
  bool ready_ = false;
  std::function<void()> tell_;
  std::thread thread_;  // last: it starts once the members above exist
};

// A file at least this large is worth showing before its list is in; a
// smaller one loads in about the time a wait for it is noticed.
inline constexpr std::uint64_t kShowAheadFrom = 8u << 20;

// Whether path names a regular file of at least kShowAheadFrom bytes.
bool WorthShowingAhead(const std::string& path) noexcept;

// What the main window shows while the first load goes on behind it: the
// first sig of the file state.Sigs is bound to, read on its own (nothing when
// it cannot be read: the load meets that and reports it), and every command
// of the Sigs menu disabled until the whole list is in, so that none acts on
// a list that is not there yet. Returns the command states as they were.
MainView ShowFirstSigAhead(SharedState& state);

// The list is in: puts back the command states that ShowFirstSigAhead
// returned, for the first sig of the list to set them from there.
void PutBackCommandStates(MainView& view, const MainView& before);

}  // namespace tessivo
