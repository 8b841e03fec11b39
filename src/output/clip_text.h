#pragma once
// The text "Copy to clipboard" puts on the clipboard.

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

// The memo text is used up to this many bytes (never ending inside a UTF-8 sequence).
inline constexpr std::size_t kMaxClipMemoLength = 1500;

// The clipboard bytes for the memo's text: the sig-ID line when SigIDChar is
// exactly "Y", the memo text, CR LF CR LF whatever the text ends with, then
// the e-mail info lines (ReadEmailInfoLines) when UseEmInf is exactly "+" and
// the file opens; an e-mail info file that does not open is left out without
// a word. The text grows as far as its pieces need, so the e-mail info is
// never cut off. No terminating NUL: putting a text on the clipboard adds
// whatever end the clipboard wants. Throws IOError when reading the e-mail
// info fails; nothing has been put anywhere then.
std::string ComposeClipText(std::string_view memoText, const Settings& settings);

// The same text for the desktop clipboard, which takes UTF-8: the memo's text
// and each e-mail info line decoded by the display rule (DisplayUtf8), each
// by itself, since a sig and the e-mail info may be kept in different
// encodings. The sig-ID line and the line ends (CR LF) stay as they are.
std::string ComposeClipTextUtf8(std::string_view memoText, const Settings& settings);

}  // namespace tessivo
