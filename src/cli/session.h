#pragma once
// What one run of tessivo-cli works with: the settings (from the INI file,
// with --db over SigsDBFile), how standard output ends its lines, and the
// collection named by SigsDBFile.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io_error.h"
#include "settings/settings.h"
#include "store/sig_list.h"
#include "store/sigsdb_view.h"

namespace tessivo::cli {

// Standard output of a run: every byte tessivo-cli prints passes through this
// one sink. It holds what was printed until a piece of 64 KiB has gathered and
// writes that, so a listing of a large collection starts at once and never
// sits in memory whole; the rest is written when the command ends (also when
// it fails).
class OutputSink {
 public:
  // Takes bytes as they are; writes out what is held once it is a piece.
  void Write(std::string_view bytes);
  // The held bytes, to append to in place; Written() must follow.
  std::string& Held() { return held_; }
  void Written();
  // Writes out everything held; throws IOError naming standard output when it cannot be written.
  void Flush();

 private:
  std::string held_;
};

struct Session {
  tessivo::Settings Settings;
  std::string IniPath;  // the INI file the settings came from
  bool Crlf = false;    // standard output ends its lines with CR LF, not LF
  OutputSink Out;

  // Appends a text to standard output as Linux text, whatever WindowsText
  // says: decoded by the display rule (a terminal or a mail program takes
  // UTF-8), every line break as LineEnd().
  void Print(std::string_view text);
  std::string_view LineEnd() const { return Crlf ? "\r\n" : "\n"; }
  // Appends text and a line end.
  void PrintLine(std::string_view text);
  // Appends bytes to standard output as they are.
  void Write(std::string_view bytes) { Out.Write(bytes); }
  void Flush() { Out.Flush(); }
};

// A warning or an error on standard error: "tessivo-cli: message".
void Complain(const std::string& message);

// Why a file operation failed, in words.
std::string ReasonInWords(const IOError& e);

// A failed file operation in words: "FILE: reason".
std::string FileAndReason(const IOError& e);

// SigsDBFile, or a failure telling how to name one.
const std::string& SigsDBPath(const Session& session);

// The collection, to look at.
SigsDBView OpenCollection(const Session& session);

// The failure for a sig number n past the last of count sigs, naming the file.
[[noreturn]] void NoSuchSig(const Session& session, std::int64_t n, std::int64_t count);

// The text of sig number n (from 1), or a failure naming the file and the count.
std::string SigNumber(const Session& session, SigsDBView&& sigs, std::int64_t n);

// Reads the SigsDB file named by SigsDBFile into sigs whole, for a command
// that goes through all of it; a missing file is an error. Changes go
// through the one transaction (core/collection_change) instead.
void LoadCollection(const Session& session, SigList& sigs);

// The text up to its first line break.
std::string_view FirstLine(std::string_view text);

// The listing line of a sig: its number, a tab, its first line.
void PrintListing(Session& session, std::int64_t number, std::string_view text);

// Prints a sig as stored, with a line end after it unless it ends with one.
void PrintSig(Session& session, std::string_view text);

}  // namespace tessivo::cli
