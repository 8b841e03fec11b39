#pragma once
// A reader and writer of the profile format ("[Section]" lines, then
// "Key=Value" lines). Section and key names match without regard to case;
// writing a key keeps every other line of the file as it was.

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

class IniFile {
 public:
  // Reads the file now. A missing, unreadable or malformed file reads as far
  // as it makes sense; reading never fails and never creates the file.
  explicit IniFile(std::string path);

  // The same, from text already in hand (path only names the file for Save).
  IniFile(std::string path, std::string_view text);

  // The value of key in section, cut to 1023 bytes; def when the section or
  // the key is missing. An empty value is a value.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;

  // Replaces the key's value or adds the key (and the section) in memory.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Writes the file atomically, creating its folder when missing. Throws
  // AppError "Unable to write to <file name>" when it cannot.
  void Save() const;

  std::string Serialize() const;

 private:
  struct Found {
    std::ptrdiff_t section = -1;  // line of the section header
    std::ptrdiff_t key = -1;      // line of the key within it
    std::ptrdiff_t sectionEnd = -1;  // one past the section's last non-blank line
  };
  Found Find(std::string_view section, std::string_view key) const;
  void Parse(std::string_view text);

  std::string path_;
  std::vector<std::string> lines_;
  std::string lineEnd_ = "\n";
};

inline constexpr std::size_t kMaxIniValueLength = 1023;

}  // namespace tessivo
