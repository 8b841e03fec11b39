/*
 * Turns the file's bytes into editor text and back, with the encoding travelling alongside:
 * loading returns it, and saving takes it and returns the one really used. Read and write failures
 * leave here as an AppError naming the path.
 */
#include "settings/email_info_text.h"

#include "platform/atomic_write.h"
#include "platform/file_read.h"
#include "platform/io_error.h"
#include "platform/line_ends.h"
#include "platform/text_encoding.h"

namespace tessivo {

InfoText DecodeInfoFile(std::string_view bytes) {
  // Judged on the raw bytes, because the text from DisplayUtf8 is UTF-8 in either case and no
  // longer tells the encoding.
  const bool utf8 = IsValidUtf8(bytes);
  return {WithLineEnds(DisplayUtf8(bytes), kCrLf), utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252};
}

InfoBytes EncodeInfoText(std::string_view utf8Text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) {
    if (auto bytes = Windows1252FromUtf8(utf8Text)) return {std::move(*bytes), TextEncoding::Windows1252};
  }
  return {std::string(utf8Text), TextEncoding::Utf8};
}

InfoText LoadInfoFile(const std::string& path) {
  try {
    ReadResult read = ReadFileBytes(path, kMaxEmailInfoBytes);
    if (read.ErrorCode == 0) return DecodeInfoFile(read.Data);
  } catch (const IOError&) {
    // told below, in the editor's own words
  }
  throw AppError("Cannot open file " + path);
}

InfoText LoadOrStartInfoFile(const std::string& path) {
  try {
    ReadResult read = ReadFileBytes(path, kMaxEmailInfoBytes);
    if (read.ErrorCode == 0) return DecodeInfoFile(read.Data);
  } catch (const IOError& e) {
    // Only a missing file starts empty, as UTF-8. One that exists but cannot be read still throws,
    // or the editor would show it as empty and a save could replace its content.
    if (e.code() == iocode::FileNotFound && !path.empty()) return {};
  }
  throw AppError("Cannot open file " + path);
}

TextEncoding SaveInfoFile(const std::string& path, std::string_view utf8Text, TextEncoding encoding) {
  InfoBytes out = EncodeInfoText(utf8Text, encoding);
  try {
    WriteFileAtomically(path, out.Bytes);
  } catch (const IOError&) {
    throw AppError("Cannot create file " + path);
  }
  return out.Encoding;
}

}  // namespace tessivo
