#pragma once
// The text "Copy to clipboard" puts on the clipboard.

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

// The memo text is used up to this many bytes (never ending inside a UTF-8 sequence).
inline constexpr std::size_t kMaxClipMemoLength = 1500;

// The clipboard text for the memo's text, in UTF-8 (the desktop clipboard
// takes nothing else): the sig-ID line when SigIDChar is exactly "Y", the
// memo text, two line ends whatever the text ends with, then the e-mail info
// lines (ReadEmailInfoLines) when UseEmInf is exactly "+" and the file opens;
// an e-mail info file that does not open is left out without a word. The
// memo text and each e-mail info line are decoded by the display rule, each
// by itself, since a sig and the e-mail info may be kept in different
// encodings. Line ends are LF, so that a paste into a terminal editor does
// not double every line; WindowsText "+" keeps CR LF and the memo's own
// line breaks (ClipboardForm). The text grows as far as its pieces need, so
// the e-mail info is never cut off. No terminating NUL. Throws IOError when
// reading the e-mail info fails; nothing has been put anywhere then.
std::string ComposeClipText(std::string_view memoText, const Settings& settings);

}  // namespace tessivo
