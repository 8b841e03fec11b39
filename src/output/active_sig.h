#pragma once
// The active sig file: the file the mail program appends to outgoing mail,
// rewritten whole at every choice. Its two writers, "Choose current sig"
// (ChooseClick) and the random choice (WriteActiveSig), differ only in the
// blank line and in how the window tells of a missing e-mail info file.

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace tessivo {

enum class ActiveSigWriter {
  ChooseClick,     // the blank line only when UseEmInf is "+"
  WriteActiveSig,  // the blank line always
};

struct ComposedSig {
  std::string bytes;  // the whole content of the active sig file
  // UseEmInf was "+" but the e-mail info file could not be opened (an empty
  // EmailInfFile included); the bytes then end with the blank line.
  // ChooseClick tells it in a box, WriteActiveSig beeps when EmailInfFile is set.
  bool emailInfoUnavailable = false;
  // The blank line was written and nothing came after it: no e-mail info
  // line followed. What tessivo-cli prints for a mail program leaves it off.
  bool endsWithBlankLine = false;
};

// The active sig file for sigText: the sig-ID line when SigIDChar is exactly
// "Y"; the sig, at most 1201 bytes; a line end unless the sig ends in CR or LF
// (an empty sig gets it); the blank line as the writer says; then, when
// UseEmInf is exactly "+", the e-mail info lines (ReadEmailInfoLines). The
// text is in the form HandedOnForm gives: Linux text (LF, UTF-8) unless
// WindowsText asks for the stored bytes with CR LF. Throws IOError when
// reading the e-mail info fails.
ComposedSig ComposeActiveSig(std::string_view sigText, const Settings& settings, ActiveSigWriter writer);

// Composes the file and replaces ActiveFile with it atomically
// (WriteFileAtomically): a mail program reading it at any moment sees the
// old sig or the new one, a FIFO gets the bytes directly without waiting
// for a reader. Throws IOError (an empty ActiveFile, or "NONE", is "File not found");
// the old file then stays as it was. A failed write never leaves part of a
// sig, so there is no half-written file to tell the user about.
ComposedSig WriteActiveSigFile(std::string_view sigText, const Settings& settings, ActiveSigWriter writer);

}  // namespace tessivo
