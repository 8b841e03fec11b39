#pragma once
// What "Copy to clipboard" puts on the clipboard: plain text, and the same
// lines as HTML for an HTML composer or a webmail editor to paste.

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

// The memo text is used up to this many bytes (never ending inside a UTF-8 sequence).
inline constexpr std::size_t kMaxClipMemoLength = 1500;

// The clipboard text for the memo's text, in the LinuxText form whatever
// WindowsText says: the desktop clipboard takes UTF-8 only, and a CR in a
// paste into a terminal editor doubles every line. The memo text is used up
// to kMaxClipMemoLength bytes; the e-mail info lines (ReadEmailInfoLines) are
// added when UseEmInf is exactly "+" and the file opens (one that does not
// open is left out without a word), the "-- " line when SigIDChar is exactly
// "Y". The text grows as far as its pieces need, so the e-mail info is never
// cut off. No terminating NUL. Throws IOError when reading the e-mail info
// fails; nothing has been put anywhere then.
std::string ComposeClipText(std::string_view memoText, const Settings& settings);

struct ClipContent {
  std::string Text;  // ComposeClipText
  std::string Html;  // the same lines, the "-- " line too, as HtmlLines gives them
};

// The clipboard's text and its HTML copy, as ComposeClipText says.
ClipContent ComposeClip(std::string_view memoText, const Settings& settings);

}  // namespace tessivo
