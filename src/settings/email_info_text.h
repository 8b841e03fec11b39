#pragma once
// The e-mail info file as its editor sees it: the whole file as text with
// CR LF line breaks, and the file's bytes for an edited text. A file keeps the
// encoding it was loaded in, so that editing a Windows-1252 file does not
// quietly turn it into UTF-8 behind the user's back.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo {

// An e-mail info block is a few lines; a file of megabytes is not one, and a
// device named as one must not be read for ever.
inline constexpr std::size_t kMaxEmailInfoBytes = 1024 * 1024;

enum class TextEncoding { Utf8, Windows1252 };

struct InfoText {
  std::string Text;  // UTF-8; every line break is CR LF
  TextEncoding Encoding = TextEncoding::Utf8;
};

// A file that is valid UTF-8 is taken as UTF-8, any other as Windows-1252;
// every line break (CR LF, lone CR, lone LF) becomes one CR LF. Every other
// byte is kept, a NUL and a byte 26 included.
InfoText DecodeInfoFile(std::string_view bytes);

struct InfoBytes {
  std::string Bytes;
  TextEncoding Encoding = TextEncoding::Utf8;  // the encoding actually written
};

// The text unchanged in the given encoding. A text that Windows-1252 cannot
// hold is written as UTF-8 instead, so no character is lost.
InfoBytes EncodeInfoText(std::string_view utf8Text, TextEncoding encoding);

// Reads the whole file. Throws AppError "Cannot open file <path>" when it
// cannot be opened or read (an empty path included).
InfoText LoadInfoFile(const std::string& path);

// The same, but a file not made yet is an empty text: the editor opens on it,
// and its OK makes the file.
InfoText LoadOrStartInfoFile(const std::string& path);

// Replaces the file atomically with the text; returns the encoding written.
// Throws AppError "Cannot create file <path>" when it cannot be written; the
// file is then unchanged.
TextEncoding SaveInfoFile(const std::string& path, std::string_view utf8Text, TextEncoding encoding);

}  // namespace tessivo
