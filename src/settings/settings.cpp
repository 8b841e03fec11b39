/*
 * Moves the settings between a Settings object and the INI file. LoadSettings overwrites the
 * object in place, and SigsDBFile decides whether the rest is read at all. SaveSettings writes
 * back only part of what was loaded, so keys edited by hand are left to the file.
 */
#include "settings/settings.h"

#include "platform/file_paths.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"
#include "settings/ini_file.h"

namespace tessivo {
namespace {
constexpr const char* kFiles = "Files";
constexpr const char* kOptions = "Options";
constexpr const char* kNone = "NONE";
}  // namespace

std::string DefaultIniPath() { return UserConfigFolder() + "/" + kIniFileName; }

std::string DefaultEmailInfoPath(const std::string& iniPath) { return FolderOf(iniPath) + "/" + kEmailInfoFileName; }

bool NamesAFile(const std::string& path) { return !path.empty() && path != kNone; }

void LoadSettings(Settings& s, const std::string& iniPath) {
  const IniFile ini(iniPath);
  // Must come before any read, or an unreadable file would look like one with no keys.
  if (ini.ReadFailure()) throw *ini.ReadFailure();
  s.EmailInfFile = DefaultEmailInfoPath(iniPath);
  const std::string db = ini.ReadString(kFiles, "SigsDBFile", kNone);
  s.SettingsFound = db != kNone && !db.empty();
  // EmailInfFile already has its default here; the other paths and flags keep the values the
  // caller passed in.
  if (!s.SettingsFound) return;
  s.SigsDBFile = db;
  s.ActiveFile = ini.ReadString(kFiles, "ActiveFile", kNone);
  const std::string emailInfo = ini.ReadString(kFiles, "EmailInfFile", kNone);
  // A missing, empty or NONE key leaves the default set above.
  if (NamesAFile(emailInfo)) s.EmailInfFile = emailInfo;
  s.UseEmInf = Flag(ini.ReadString(kOptions, "UseEmInf", "-"));
  s.UseActive = Flag(ini.ReadString(kOptions, "UseActive", "-"));
  s.SigIDChar = Flag(ini.ReadString(kOptions, "SigIDChar", "Y"));
  s.WindowsText = Flag(ini.ReadString(kOptions, "WindowsText", "-"));
  s.NoRepeat = Flag(ini.ReadString(kOptions, "NoRepeat", "-"));
}

void SaveSettings(const Settings& s, const std::string& iniPath) {
  IniFile ini(iniPath);
  ini.WriteString(kFiles, "SigsDBFile", s.SigsDBFile);
  ini.WriteString(kFiles, "ActiveFile", s.ActiveFile);
  ini.WriteString(kOptions, "UseEmInf", s.UseEmInf.str());
  ini.WriteString(kOptions, "UseActive", s.UseActive.str());
  ini.WriteString(kOptions, "SigIDChar", s.SigIDChar.str());
  ini.Save();
}

}  // namespace tessivo
