#pragma once
// The pieces that frame a sent sig, shared by the clipboard text and the
// active sig file so that both frame a sig the same way, and the form of the
// text they hand to other programs.

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kSigIdText = "-- ";

// How text handed to another program is written. Linux mail programs and
// terminal editors take LF and UTF-8: a CR there is a stray character, and a
// Windows-1252 byte is mojibake. A Windows program reading the active sig
// file through a shared folder wants the stored bytes and CR LF, which the
// WindowsText setting asks for.
struct TextForm {
  bool decode;    // each piece decoded by the display rule (DisplayUtf8), else its bytes as stored
  bool lfBreaks;  // every line break (CR LF, lone CR, lone LF) as one LF, else CR LF and the stored breaks kept

  std::string_view LineEnd() const { return lfBreaks ? std::string_view("\n") : kLineEnd; }
  // Appends one piece of text: a sig, a memo text or one e-mail info line.
  void AppendPiece(std::string& out, std::string_view text) const;
  // Appends e-mail info lines as ReadEmailInfoLines gives them (each
  // followed by CR LF), each line a piece of its own: a sig and the e-mail
  // info may be kept in different encodings.
  void AppendLines(std::string& out, std::string_view crlfLines) const;
};

inline constexpr TextForm kLinuxText{true, true};
inline constexpr TextForm kWindowsBytes{false, false};

// The form of the active sig file and of what tessivo-cli prints of a sig:
// kWindowsBytes when WindowsText is exactly "+", else kLinuxText.
TextForm HandedOnForm(const Settings& settings);

// The form of the clipboard text. The desktop clipboard takes UTF-8 only, so
// the WindowsText setting keeps the CR LF line ends there but still decodes.
TextForm ClipboardForm(const Settings& settings);

// Starts a composition with the sig-ID line when SigIDChar is exactly "Y".
std::string StartWithSigIdLine(const Settings& settings, TextForm form);

}  // namespace tessivo
