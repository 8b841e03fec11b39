/*
 * Decides whether two paths lead to one file, and builds on that the refusals that guard the sigs
 * database and the settings file. NameSameFile tries equal text first, then device and inode, then
 * canonical paths. The Refuse functions throw on a match and otherwise just return, so they
 * protect a file only when called before it is used.
 */
#include "output/same_file.h"

#include <sys/stat.h>

#include "platform/file_identity.h"
#include "platform/file_paths.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// A path that cannot be examined gives false, which leaves the answer to the comparison of
// canonical paths.
bool SameInode(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && SameFile(sa, sb);
}

}  // namespace

bool NameSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  if (SameInode(a, b)) return true;
  // This also covers files not yet created, which have no inode to compare. An empty result never
  // counts as a match.
  const std::string na = CanonicalPathOfAnyFile(a);
  return !na.empty() && na == CanonicalPathOfAnyFile(b);
}

void RefuseProgramFileAsTarget(const std::string& target, const std::string& role, const Settings& settings,
                               const std::string& iniPath) {
  const auto refuse = [&](const char* what, const char* lost) {
    throw AppError(role + " " + target + " is " + what + "; writing there would replace " + lost +
                   ", and so is not allowed");
  };
  if (NameSameFile(target, settings.SigsDBFile)) refuse("the sigs database", "every sig");
  if (NameSameFile(target, iniPath)) refuse("the settings file", "every setting");
}

void RefuseSettingsFileAsSigsDB(const std::string& sigsDBFile, const std::string& iniPath) {
  if (NameSameFile(sigsDBFile, iniPath))
    throw AppError("The sigs database " + sigsDBFile +
                   " is the settings file; saving sigs there would replace every setting, and so is not allowed");
}

void RefuseSigsDBAsEmailInfo(const Settings& settings) {
  // Without NamesAFile, an empty EmailInfFile and an empty SigsDBFile would count as the same file
  // and throw.
  if (NamesAFile(settings.EmailInfFile) && NameSameFile(settings.EmailInfFile, settings.SigsDBFile))
    throw AppError("The e-mail info file " + settings.EmailInfFile +
                   " is the sigs database; its sigs are no e-mail info, and so it is not used");
}

bool SameFileTest(const Settings& settings) {
  return settings.UseEmInf.Is('+') && settings.UseActive.Is('+') &&
         NameSameFile(settings.EmailInfFile, settings.ActiveFile);
}

}  // namespace tessivo
