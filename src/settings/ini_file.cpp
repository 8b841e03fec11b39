/*
 * Holds a settings file as a list of lines without their ends and edits single lines in place, so
 * comments, blank lines and order survive. Construction parses the text once; ReadString and
 * WriteString then each scan the lines through Find for the section and key. Changes stay in
 * memory until Save writes what Serialize joins together, and a failed read is remembered so that
 * Save refuses.
 */
#include "settings/ini_file.h"

#include <algorithm>

#include "platform/atomic_write.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/io_error.h"
#include "platform/user_folders.h"

namespace tessivo {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  const auto blank = Blank;
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only ASCII letters, independent of the locale; any other byte has to match exactly.
bool SameName(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// "[Name]" gives Name; any other line gives nothing.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[ Main ]
  // x" and "[Main" both give "Main".
  name = Trim(line.substr(0, line.find(']')));
  return true;
}

bool KeyAndValue(std::string_view line, std::string_view& key, std::string_view& value) {
  // Only the first equals sign splits the line, so "A=b=c" has the key A and the value "b=c".
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  // A line such as ";Size=3" is a comment and "=3" has no key; neither counts as a setting.
  return !key.empty() && key.front() != ';';
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::string text;
  try {
    text = ReadWholeFile(path_, kMaxIniFileBytes);
  } catch (const IOError& e) {
    // A missing file is no failure, so a later Save may create it.
    if (e.code() != iocode::FileNotFound) readFailure_ = e;
    return;
  }
  Parse(text);
}

IniFile::IniFile(std::string path, std::string_view text) : path_(std::move(path)) { Parse(text); }

void IniFile::Parse(std::string_view text) {
  // A file saved by an editor that marks UTF-8 holds its settings after the mark.
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (text.starts_with(kUtf8Mark)) {
    byteOrderMark_ = kUtf8Mark;
    text.remove_prefix(kUtf8Mark.size());
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    auto nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // The first line decides the line end for the whole file, and it must really end in a line
    // feed to do so. Serialize then gives that end to every line, in a file of mixed ends too.
    if (nl != std::string_view::npos && lines_.empty() && line.ends_with('\r')) lineEnd_ = "\r\n";
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.emplace_back(line);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
  }
}

IniFile::Found IniFile::Find(std::string_view section, std::string_view key) const {
  Found found;
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto line = static_cast<std::ptrdiff_t>(i);
    std::string_view name, k, v;
    if (SectionName(lines_[i], name)) {
      if (inSection) return found;  // the first section of that name is the one used
      inSection = SameName(name, section);
      // The end starts just past the header, so a section without keys takes its first one
      // directly below its name.
      if (inSection) found.Section = found.SectionEnd = line, ++found.SectionEnd;
      continue;
    }
    if (!inSection) continue;
    // Trailing blank lines do not move the end. With the header at 0, a key at 1, a blank at 2 and
    // the next header at 3, the end is 2, and a new key goes in above the blank line.
    if (!Trim(lines_[i]).empty()) found.SectionEnd = line + 1;
    // Of duplicate keys the first one counts, for reading and for writing alike.
    if (found.Key < 0 && KeyAndValue(lines_[i], k, v) && SameName(k, key)) found.Key = line;
  }
  return found;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Found found = Find(section, key);
  if (found.Key < 0) return std::string(def);
  std::string_view k, v;
  // The result needs no check: Find reports a line only after this same split succeeded on it.
  KeyAndValue(lines_[static_cast<std::size_t>(found.Key)], k, v);
  if (v.size() > kMaxIniValueLength) {
    throw IOError(iocode::BadSetting, path_,
                  "the value of " + std::string(k) + " is " + std::to_string(v.size()) + " bytes long, over the " +
                      std::to_string(kMaxIniValueLength) + " a setting may hold");
  }
  return std::string(v);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A line break would cut the value at the next read, an over-long value be refused by it.
  if (value.find_first_of("\r\n") != std::string_view::npos || value.size() > kMaxIniValueLength)
    throw AppError("Unable to write to " + FileNameOf(path_));
  std::string line = std::string(key) + "=" + std::string(value);
  const Found found = Find(section, key);
  if (found.Key >= 0) {
    std::string& old = lines_[static_cast<std::size_t>(found.Key)];
    // Just the span between the blanks around the value is replaced: "Size = 10" set to 12 becomes
    // "Size = 12". Find guarantees the equals sign, and for an empty value start and end meet, so
    // the replace inserts.
    std::size_t start = old.find('=') + 1;
    while (start < old.size() && Blank(old[start])) ++start;
    std::size_t end = old.size();
    while (end > start && Blank(old[end - 1])) --end;
    old.replace(start, end - start, value);
  } else if (found.Section >= 0) {
    lines_.insert(lines_.begin() + found.SectionEnd, std::move(line));
  } else {
    // Sets a new section off with one blank line, unless the file is empty or already ends in one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
  }
}

std::string IniFile::Serialize() const {
  std::string out = byteOrderMark_;
  // The last line gets a line end even if the file that was read had none there.
  for (const auto& line : lines_) out.append(line).append(lineEnd_);
  return out;
}

void IniFile::Save() const {
  if (readFailure_) throw AppError("Unable to write to " + FileNameOf(path_));
  try {
    MakeUserFolder(FolderOf(path_));
    WriteFileAtomically(path_, Serialize());
  } catch (const IOError&) {
    throw AppError("Unable to write to " + FileNameOf(path_));
  }
}

}  // namespace tessivo
