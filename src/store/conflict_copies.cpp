/*
 * Finds the files beside a collection whose names follow one of three conflict-copy patterns. A
 * candidate name loses the collection's stem at the front and its extension at the back, and what
 * remains, the mark, is tried against each pattern. The helpers consume a string_view from either
 * end and leave it as it was when they return false. The folder search applies this test to each
 * entry, sorts the matches and keeps the regular files.
 */
#include "store/conflict_copies.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/file_paths.h"

namespace tessivo {
namespace {

bool Digits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes a prefix off text when it is there.
bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool TakeBack(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// "YYYY-MM-DD" at the end of text, taken off.
bool TakeDateBack(std::string_view& text) {
  if (text.size() < 10) return false;
  const std::string_view date = text.substr(text.size() - 10);
  // Only the shape is checked, not the calendar: 2024-99-99 passes.
  if (!Digits(date.substr(0, 4), 4) || date[4] != '-' || !Digits(date.substr(5, 2), 2) || date[7] != '-' ||
      !Digits(date.substr(8, 2), 2))
    return false;
  text.remove_suffix(10);
  return true;
}

// " (N)" at the end of text, taken off when it is there.
void TakeNumberBack(std::string_view& text) {
  if (!text.ends_with(')')) return;
  const std::size_t open = text.rfind(" (");
  if (open == std::string_view::npos) return;
  // The closing bracket lies beyond " (", so the length cannot fall below zero. For "x (12)", open
  // is 1, the number is the 2 characters from 3, and "x" remains.
  const std::string_view number = text.substr(open + 2, text.size() - open - 3);
  if (!number.empty() && Digits(number, number.size())) text.remove_suffix(text.size() - open);
}

// "sync-conflict-YYYYMMDD-HHMMSS-DEVICE" after the name and its dot.
bool SyncConflictMark(std::string_view mark) {
  // 17 is 8 digits, a dash, 6 digits, a dash and at least one character of device.
  if (!Take(mark, ".sync-conflict-") || mark.size() < 17) return false;
  if (!Digits(mark.substr(0, 8), 8) || mark[8] != '-' || !Digits(mark.substr(9, 6), 6) || mark[15] != '-') return false;
  const std::string_view device = mark.substr(16);
  return !device.empty() && std::all_of(device.begin(), device.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// " (conflicted copy [USER ]YYYY-MM-DD HHMMSS)".
bool ConflictedCopyMark(std::string_view mark) {
  if (!Take(mark, " (conflicted copy ") || !TakeBack(mark, ")") || mark.size() < 7) return false;
  if (!Digits(mark.substr(mark.size() - 6), 6) || mark[mark.size() - 7] != ' ') return false;
  mark.remove_suffix(7);
  // From "ann 2024-05-06 101112" the time and its space are gone by now, and taking the date
  // leaves "ann ". The space must be there, so a name run together with the date is refused.
  return TakeDateBack(mark) && (mark.empty() || mark.ends_with(' '));
}

// " (HOST's conflicted copy YYYY-MM-DD)", numbered inside or after the brackets.
bool HostsConflictedCopyMark(std::string_view mark) {
  // Takes a number after the brackets. One inside them survives this call, as "2)" is not all
  // digits, and is taken once the outer brackets are off.
  TakeNumberBack(mark);
  if (!Take(mark, " (") || !TakeBack(mark, ")")) return false;
  TakeNumberBack(mark);
  if (!TakeDateBack(mark)) return false;
  // The fixed words are 19 characters long, so the host must have at least one.
  return mark.size() > 19 && mark.ends_with("'s conflicted copy ");
}

}  // namespace

bool IsConflictCopyName(std::string_view collection, std::string_view candidate) {
  if (collection.empty() || candidate == collection) return false;
  const std::size_t dot = collection.rfind('.');
  // A dot in first place starts a hidden file's name, not an extension: ".sigs" is all stem.
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = hasExtension ? collection.substr(0, dot) : collection;
  const std::string_view extension = hasExtension ? collection.substr(dot) : std::string_view();
  std::string_view mark = candidate;
  if (!Take(mark, stem) || !TakeBack(mark, extension)) return false;
  // Each pattern gets its own copy of mark, so a failed try that has already taken parts off does
  // not disturb the next.
  return SyncConflictMark(mark) || ConflictedCopyMark(mark) || HostsConflictedCopyMark(mark);
}

std::vector<std::string> ConflictCopyNames(std::string_view collection, const std::vector<std::string>& listing) {
  std::vector<std::string> copies;
  for (const std::string& name : listing) {
    if (IsConflictCopyName(collection, name)) copies.push_back(name);
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::vector<std::string> FindConflictCopies(const std::string& sigsDBPath) {
  const std::string name = FileNameOf(sigsDBPath);
  std::vector<std::string> listing;
  if (const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FolderOf(sigsDBPath).c_str()), ::closedir); dir) {
    while (const dirent* entry = ::readdir(dir.get())) {
      if (IsConflictCopyName(name, entry->d_name)) listing.emplace_back(entry->d_name);
    }
  }
  std::vector<std::string> paths;
  // readdir gives entries in no set order; the sorting in this call makes the result repeatable.
  for (const std::string& copy : ConflictCopyNames(name, listing)) {
    struct stat st {};
    const std::string path = SiblingPath(sigsDBPath, copy);
    // lstat does not follow symlinks, so a link to a regular file is left out, as is a file gone
    // since the folder was read.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) paths.push_back(path);
  }
  return paths;
}

}  // namespace tessivo
