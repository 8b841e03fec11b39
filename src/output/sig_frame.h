#pragma once
// The frame of a sent sig (the "-- " line before it, the e-mail info lines
// after it) and the two forms a framed sig is handed on in. One rule ends
// every text handed to a Linux program, so the clipboard, the active sig
// file and what tessivo-cli prints end alike.

#include <optional>
#include <string>
#include <string_view>

#include "platform/line_ends.h"
#include "settings/settings.h"

namespace tessivo {

inline constexpr std::string_view kLineEnd = kCrLf;
inline constexpr std::string_view kSigIdText = "-- ";

// How a framed sig is handed on.
enum class TextForm {
  // UTF-8 with LF line ends, ending with its last non-empty line. Linux mail
  // programs and terminal editors take it: a CR there is a stray character,
  // a Windows-1252 byte is mojibake, and an empty line at the end of a
  // signature is an empty line at the end of every mail.
  LinuxText,
  // The stored bytes with CR LF, laid out exactly as each writer always has
  // (closing blank lines included), for a Windows program reading the active
  // sig file through a shared folder. Asked for by WindowsText "+".
  WindowsBytes,
  // The LinuxText lines without the "-- " line, as an HTML fragment
  // (HtmlLines): HTML composers put their own separator before a signature.
  Html,
};

// The form of the active sig file: Html when its name ends in ".html" or
// ".htm" (in any case), else WindowsBytes when WindowsText is exactly "+",
// else LinuxText. The clipboard and what tessivo-cli prints are LinuxText,
// whatever WindowsText says (tessivo-cli's --html and the clipboard's HTML
// copy aside).
TextForm ActiveFileForm(const Settings& settings);

// Appends text decoded by the display rule (DisplayUtf8), with every line
// break (CR LF, a lone CR, a lone LF) as lineEnd.
void AppendAsLinuxText(std::string& out, std::string_view text, std::string_view lineEnd = "\n");

// The LinuxText form of a framed sig:
// - the "-- " line when sigIdLine is set;
// - the sig's lines, each without the blanks and tabs at its end (a
//   format=flowed reader would join a line ending in a blank with the next),
//   and without the empty lines at the end of the sig;
// - when both the sig and the e-mail info have a line left, one empty line
//   between them;
// - the e-mail info lines (as ReadEmailInfoLines gives them, each followed
//   by CR LF), each without its closing blanks and tabs, without the empty
//   lines at their end.
// Every line ends with one LF. With neither a sig line nor an e-mail info
// line the text is empty: a "-- " line with nothing after it is no signature.
// The sig and each e-mail info line are decoded each by itself: a sig and the
// e-mail info may be kept in different encodings.
std::string LinuxText(bool sigIdLine, std::string_view sig, std::string_view infoLines);

}  // namespace tessivo
