#pragma once
// A reader and writer of the profile format ("[Section]" lines, then
// "Key=Value" lines). Section and key names match without regard to case;
// writing a key keeps every other line of the file as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.h"

namespace tessivo {

class IniFile {
 public:
  // Reads the file now. A missing or malformed file reads as far as it makes
  // sense; reading never throws and never creates the file. A file that is
  // there but cannot be read (or is not a regular file, or is too large for a
  // settings file) reads as empty and keeps the failure in ReadFailure().
  explicit IniFile(std::string path);

  // The same, from text already in hand (path only names the file for Save).
  IniFile(std::string path, std::string_view text);

  // The value of key in section; def when the section or the key is
  // missing. An empty value is a value. A value over 1023 bytes throws the
  // IOError BadSetting naming the file and the key: a path cut short would
  // name another file.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;

  // Why the file could not be read; nothing when it was read or is missing.
  const std::optional<IOError>& ReadFailure() const { return readFailure_; }

  // Replaces the key's value or adds the key (and the section) in memory.
  // A key already there keeps its spelling and the rest of its line.
  // Throws AppError "Unable to write to <file name>" for a value holding a
  // line break, which the next read would cut there, or one over 1023 bytes.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Writes the file atomically, creating its folder when missing. Throws
  // AppError "Unable to write to <file name>" when it cannot, and when the
  // file could not be read: writing then would lose every line it holds.
  void Save() const;

  std::string Serialize() const;

 private:
  struct Found {
    std::ptrdiff_t Section = -1;     // line of the section header
    std::ptrdiff_t Key = -1;         // line of the key within it
    std::ptrdiff_t SectionEnd = -1;  // one past the section's last non-blank line
  };
  Found Find(std::string_view section, std::string_view key) const;
  void Parse(std::string_view text);

  std::string path_;
  std::optional<IOError> readFailure_;
  std::vector<std::string> lines_;
  std::string lineEnd_ = "\n";
  std::string byteOrderMark_;  // kept as the file began
};

inline constexpr std::size_t kMaxIniValueLength = 1023;
// A settings file is a few lines; this bounds what a device named as one could make the program read.
inline constexpr std::size_t kMaxIniFileBytes = 1024 * 1024;

}  // namespace tessivo
