#pragma once
// What the main window shows: the memo's exact bytes and which commands are
// enabled. Commands change this model; the window draws it. Each command of
// the Sigs menu has a speed-button twin, and the program moves the two
// together; only at creation do they differ (every button enabled, of the
// menu items only "Choose current").

#include <array>
#include <cstddef>
#include <string>

namespace tessivo {

enum class SigCommand : std::size_t { Add, Delete, First, Previous, Next, Last, Choose, CopyToClip, Random };
inline constexpr std::size_t kSigCommandCount = 9;

struct MainView {
  std::string MemoText;
  std::array<bool, kSigCommandCount> ButtonsEnabled{true, true, true, true, true, true, true, true, true};
  std::array<bool, kSigCommandCount> MenusEnabled{false, false, false, false, false, false, true, false, false};

  void SetPair(SigCommand c, bool enabled) {
    ButtonsEnabled[static_cast<std::size_t>(c)] = enabled;
    MenusEnabled[static_cast<std::size_t>(c)] = enabled;
  }
  void Enable(SigCommand c) { SetPair(c, true); }
  void Disable(SigCommand c) { SetPair(c, false); }
};

}  // namespace tessivo
