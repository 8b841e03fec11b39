#pragma once
// The active sig file: the file the mail program appends to outgoing mail,
// rewritten whole at every choice. Its two writers, "Choose current sig"
// (ChooseClick) and the random choice (WriteActiveSig), differ only in the
// blank line of the WindowsBytes form and in how the window tells of a
// missing e-mail info file.

#include <optional>
#include <string>
#include <string_view>

#include "output/sig_frame.h"
#include "settings/settings.h"

namespace tessivo {

enum class ActiveSigWriter {
  ChooseClick,     // the blank line only when UseEmInf is "+"
  WriteActiveSig,  // the blank line always
};

struct ComposedSig {
  std::string Bytes;  // the whole content of the active sig file
  // UseEmInf was "+" but the e-mail info file could not be opened (an empty
  // EmailInfFile included). ChooseClick tells it in a box, WriteActiveSig
  // beeps when EmailInfFile is set.
  bool EmailInfoUnavailable = false;
};

// The active sig file for sigText in the given form, with the e-mail info
// lines (ReadEmailInfoLines) when UseEmInf is exactly "+" and the "-- " line
// when SigIDChar is exactly "Y". The sig is used up to 1201 stored bytes.
// LinuxText is the same for both writers (see LinuxText), and so is Html, its
// lines without the "-- " line (HtmlLines). WindowsBytes is
// each writer's own layout: the sig-ID line, the sig as stored, a line end
// unless the sig ends in CR or LF (an empty sig gets it), the blank line as
// the writer says, then the e-mail info lines, everything CR LF. No sigText
// (nullopt) frames the e-mail info alone: no sig, no blank line. Throws
// IOError when reading the e-mail info fails.
ComposedSig ComposeActiveSig(std::optional<std::string_view> sigText, const Settings& settings, ActiveSigWriter writer,
                             TextForm form);

// Composes the file in its form (ActiveFileForm) and replaces ActiveFile
// with it atomically (WriteFileAtomically): a mail program reading it at any
// moment sees the old sig or the new one, a FIFO gets the bytes directly
// without waiting for a reader. Throws IOError (an empty ActiveFile, or
// "NONE", is "File not found"); the old file then stays as it was. A failed
// write never leaves part of a sig, so there is no half-written file to tell
// the user about.
ComposedSig WriteActiveSigFile(std::optional<std::string_view> sigText, const Settings& settings,
                               ActiveSigWriter writer);

}  // namespace tessivo
