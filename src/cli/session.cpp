/*
 * Gives the commands their buffered output, their messages on standard error and their way to the
 * collection. Printed text passes through Session::Print, which shapes its line ends, into
 * OutputSink, which holds it until a large piece has gathered; the remainder leaves only with
 * Flush, which main calls when a command ends or throws. OpenCollection and LoadCollection both
 * start at SigsDBPath, so a missing or refused name stops the command before any reading. Complain
 * tells of something and returns, while a Failure ends the command.
 */
#include "cli/session.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "cli/cli_args.h"
#include "output/same_file.h"
#include "output/sig_frame.h"
#include "platform/fd_io.h"
#include "platform/io_error.h"
#include "platform/line_ends.h"
#include "store/sigsdb_load_save.h"

namespace tessivo::cli {

namespace {

constexpr std::size_t kOutputPiece = 64 * 1024;

void WriteStandardOutput(std::string_view rest) { WriteAll(STDOUT_FILENO, rest, "standard output"); }

}  // namespace

void OutputSink::Write(std::string_view bytes) {
  held_.append(bytes);
  Written();
}

void OutputSink::Written() {
  if (held_.size() >= kOutputPiece) Flush();
}

void OutputSink::Flush() {
  WriteStandardOutput(held_);
  held_.clear();
}

void Session::Print(std::string_view text) {
  // Appends straight to the held bytes, so Written must follow: it alone checks whether a piece is
  // full.
  AppendAsLinuxText(Out.Held(), text, LineEnd());
  Out.Written();
}

void Session::PrintLine(std::string_view text) {
  Print(text);
  Out.Write(LineEnd());
}

namespace {

// A file name may hold a line break or another control character; printed as
// it is, it could forge a line of its own. Such bytes are shown escaped.
std::string Escaped(std::string_view message) {
  std::string out;
  for (const char c : message) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 && c != '\t') {
      constexpr char kHex[] = "0123456789ABCDEF";
      // Two hex digits, high half first: byte 0x1B gives 1 and 11, shown as \x1B.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Complain(const std::string& message) {
  // The closing line break is added after escaping, so it is the only raw one in the message.
  const std::string line = "tessivo-cli: " + Escaped(message) + "\n";
  // Nothing sensible is left to do when standard error cannot take it.
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

// The program's own codes have a text, every other code is the system's errno.
std::string ReasonInWords(const IOError& e) {
  switch (e.code()) {
    case ENXIO: return "no program is reading from it";
    case iocode::WriteFault:
    case iocode::ReadFault: return "input/output error";
    case iocode::FileNotFound:
    case iocode::InvalidFilename:
    case iocode::TooManyOpenFiles:
    case iocode::AccessDenied:
    case iocode::ReadBeyondEnd:
    case iocode::DiskFull:
    case iocode::NotRegularFile:
    case iocode::FileTooLarge:
    case iocode::OutOfMemory:
    case iocode::NotYetOnDisk:
    case iocode::BadSetting: return e.what();
    default: return std::strerror(e.code());
  }
}

[[noreturn]] void NoSuchSig(const Session& session, std::int64_t n, std::int64_t count) {
  // A number too large to hold arrives as the largest one.
  const std::string number = n == std::numeric_limits<std::int64_t>::max()
                                 ? "that high (" + std::to_string(n) + " or more)"
                                 : std::to_string(n);
  throw Failure(session.Settings.SigsDBFile + ": no sig number " + number + ", it holds " + std::to_string(count) +
                (count == 1 ? " sig" : " sigs"));
}

std::string FileAndReason(const IOError& e) {
  return (e.path().empty() ? std::string("file") : e.path()) + ": " + ReasonInWords(e);
}

const std::string& SigsDBPath(const Session& session) {
  if (session.Settings.SigsDBFile.empty())
    throw Failure("no SigsDB file: name one with --db FILE or as SigsDBFile in the [Files] section of the INI file");
  RefuseSettingsFileAsSigsDB(session.Settings.SigsDBFile, session.IniPath);
  return session.Settings.SigsDBFile;
}

SigsDBView OpenCollection(const Session& session) {
  const std::string& path = SigsDBPath(session);
  return SigsDBView(path, SigsDBIndexPath(path));
}

std::string SigNumber(const Session& session, SigsDBView&& sigs, std::int64_t n) {
  if (n <= sigs.Count()) {
    // The count may include a sig the file does not hold; At then gives nothing and the number is
    // refused too.
    if (std::optional<std::string> text = sigs.At(n)) return std::move(*text);
  }
  NoSuchSig(session, n, sigs.Count());
}

void LoadCollection(const Session& session, SigList& sigs) {
  const std::string& path = SigsDBPath(session);
  // Set before LoadSigs, which is given no other path.
  sigs.SDBFile = path;
  LoadSigs(sigs);
  if (HasDataAfterEndMark(sigs)) Complain(EndMarkNotice(path));
}

// Without a line break the search gives npos and the whole text is taken; "Lake\r\nSea" gives
// "Lake".
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

void PrintListing(Session& session, std::int64_t number, std::string_view text) {
  session.Print(std::to_string(number) + "\t");
  session.PrintLine(FirstLine(text));
}

void PrintSig(Session& session, std::string_view text) {
  session.Print(text);
  if (!EndsWithLineEnd(text)) session.PrintLine("");
}

}  // namespace tessivo::cli
