#pragma once
// The settings: three paths and four one-character flags, with the INI file
// they are kept in.

#include <string>
#include <string_view>

namespace tessivo {

// A flag is a string of at most one character. Tests compare it exactly, so
// only "+" (or a capital "Y") is on; "-", "N", "y" and an empty flag are off.
class Flag {
 public:
  Flag() = default;
  // Keeps the first character of text, or nothing when text is empty.
  Flag(std::string_view text) : value_(text.substr(0, 1)) {}  // NOLINT: a flag is set from a text
  bool Is(char c) const { return value_.size() == 1 && value_[0] == c; }
  const std::string& str() const { return value_; }
  bool operator==(const Flag&) const = default;

 private:
  std::string value_;
};

struct Settings {
  std::string SigsDBFile;
  std::string ActiveFile;
  std::string EmailInfFile;
  Flag UseEmInf{"-"};
  Flag UseActive{"-"};
  Flag SigIDChar{"Y"};
  // Added to [Options] by hand, never written by the program: "+" writes the
  // active sig file as Windows text (the stored bytes, CR LF) for a Windows
  // program that reads the signature through a shared folder. Anything else
  // gives Linux text; the clipboard and tessivo-cli's output always are.
  Flag WindowsText{"-"};
  // Added to [Options] by hand: "+" makes the window's random choice send
  // every sig once before any comes again, as tessivo-cli random --no-repeat
  // does, in the same round.
  Flag NoRepeat{"-"};
  bool SettingsFound = false;  // set by LoadSettings; read once by start-up
};

inline constexpr const char* kIniFileName = "Tessivo.ini";
inline constexpr const char* kEmailInfoFileName = "email-info.txt";

// Whether a path setting names a file: an empty path does not, nor the
// "NONE" that a missing key leaves in it.
bool NamesAFile(const std::string& path);

// Where the INI file lives: $XDG_CONFIG_HOME/tessivo/Tessivo.ini, by default
// under ~/.config.
std::string DefaultIniPath();

// The e-mail info file when the INI file names none: email-info.txt beside it,
// so that a newcomer's Edit text... has a file to write.
std::string DefaultEmailInfoPath(const std::string& iniPath);

// Reads the settings from the INI file at iniPath over the values they hold.
// EmailInfFile is always a path: the key's, or DefaultEmailInfoPath when the
// key is missing, empty or NONE. Sets SettingsFound; when it is false nothing
// else is read. A missing file
// is no settings; a file that is there but cannot be read throws IOError
// naming it, so that it is never mistaken for a first start.
void LoadSettings(Settings& settings, const std::string& iniPath);

// Writes SigsDBFile, ActiveFile, UseEmInf, UseActive and SigIDChar into the
// INI file, keeping every other line. Throws AppError "Unable to write to
// Tessivo.ini" when it cannot (the file could not be read, a value holds a
// line break, the write failed); the file is then unchanged.
void SaveSettings(const Settings& settings, const std::string& iniPath);

}  // namespace tessivo
