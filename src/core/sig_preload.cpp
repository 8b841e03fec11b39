/*
 * Loads the collection on a second thread into a state of its own and later moves the list into
 * the window's state. The mutex guards only the go and ready flags and the callback; the loaded
 * list and whole_ are read by HandTo after the join, which is what makes them visible without a
 * lock. Meanwhile ShowFirstSigAhead can fill the memo and disable the commands, and
 * PutBackCommandStates undoes the disabling.
 */
#include "core/sig_preload.h"

#include <sys/stat.h>

#include <exception>
#include <utility>

#include "core/sig_sync.h"
#include "store/sigsdb_reader.h"

namespace tessivo {

// The path is captured by copy, since the caller's string may be gone before the thread reads it.
SigPreload::SigPreload(const std::string& iniPath, std::function<void()> holdBack)
    : thread_([this, iniPath, holdBack = std::move(holdBack)] { Load(iniPath, holdBack); }) {}

SigPreload::~SigPreload() {
  // Without this a load still waiting for its go would never end, and the join would hang.
  Go();
  if (thread_.joinable()) thread_.join();
}

void SigPreload::Go() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    go_ = true;
  }
  going_.notify_all();
}

void SigPreload::Load(const std::string& iniPath, const std::function<void()>& holdBack) {
  try {
    if (holdBack) holdBack();
    LoadSettings(loaded_.Settings, iniPath);
    if (loaded_.Settings.SettingsFound && !loaded_.Settings.SigsDBFile.empty()) {
      loaded_.Sigs.SDBFile = loaded_.Settings.SigsDBFile;
      if (WorthShowingAhead(loaded_.Settings.SigsDBFile)) {
        std::unique_lock<std::mutex> hold(mutex_);
        // go_ stays true once set, so a Go that came before this wait lets the load straight
        // through.
        going_.wait(hold, [this] { return go_; });
      }
      LoadSharedSigs(loaded_);
      whole_ = !loaded_.Sigs.ReadIncompletely;
    }
  } catch (...) {
    // The window's own load meets the same failure and reports it.
    whole_ = false;
  }
  // The callback is taken under the lock but called outside it, so it may call Ready or WhenReady.
  // It must not call HandTo from here: the thread would be joining itself.
  std::function<void()> tell;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    ready_ = true;
    tell = std::move(tell_);
  }
  if (tell) tell();
}

bool SigPreload::Ready() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return ready_;
}

void SigPreload::WhenReady(std::function<void()> tell) {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Checking ready_ and storing tell under one lock leaves no gap in which the load could end
    // without calling it.
    if (!ready_) {
      tell_ = std::move(tell);
      return;
    }
  }
  if (tell) tell();
}

bool SigPreload::HandTo(SharedState& state) {
  Go();
  if (thread_.joinable()) thread_.join();
  // The window may have been bound to another file since the load began. A second call returns
  // false, as whole_ is cleared below.
  const bool fits = whole_ && loaded_.Sigs.SDBFile == state.Sigs.SDBFile;
  if (fits) {
    MoveSigs(state.Sigs, loaded_.Sigs);
    state.SigsVersion = loaded_.SigsVersion;
  }
  FreeSigs(loaded_.Sigs);
  whole_ = false;
  return fits;
}

namespace {

std::optional<std::string> FirstSigOf(const std::string& path) noexcept {
  try {
    const SigsDBReader reader(path);
    if (std::optional<SigsDBRecordAt> first = reader.RecordAt(0, reader.Identity().Size)) return std::move(first->Text);
  } catch (...) {
    // Shown as no sig: the load that goes on meets the fault and reports it.
  }
  return std::nullopt;
}

}  // namespace

// The limit is 8 * 1048576 = 8388608 bytes, itself included; a path that stat cannot reach counts
// as not worth it.
bool WorthShowingAhead(const std::string& path) noexcept {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<std::uint64_t>(st.st_size) >= kShowAheadFrom;
}

MainView ShowFirstSigAhead(SharedState& state) {
  const MainView before = state.View;
  const std::optional<std::string> first = state.Sigs.SDBFile ? FirstSigOf(*state.Sigs.SDBFile) : std::nullopt;
  state.View.MemoText = first.value_or(std::string());
  for (std::size_t c = 0; c < kSigCommandCount; ++c) state.View.Disable(static_cast<SigCommand>(c));
  return before;
}

void PutBackCommandStates(MainView& view, const MainView& before) {
  // MemoText is left alone, so the sig shown ahead stays until the list's own is displayed.
  view.ButtonsEnabled = before.ButtonsEnabled;
  view.MenusEnabled = before.MenusEnabled;
}

}  // namespace tessivo
