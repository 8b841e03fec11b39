/*
 * Frames the sig and the e-mail info as one string, then replaces the active sig file with it.
 * WriteActiveSigFile tests the path first, then has ComposeActiveSig build every byte before the
 * write starts, so an exception while composing leaves the old file untouched.
 */
#include "output/active_sig.h"

#include "output/email_info.h"
#include "output/same_file.h"
#include "output/sig_html.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/line_ends.h"
#include "platform/text_encoding.h"
#include "store/sigsdb_format.h"

namespace tessivo {
namespace {

// With UseEmInf "+", a sig stored as "Bob" and one stored as "Bob" CR LF both come out as "Bob" CR
// LF CR LF.
void AppendWindowsSig(std::string& out, std::string_view sig, bool useEmailInfo, ActiveSigWriter writer) {
  out.append(sig);
  if (!EndsWithLineEnd(sig)) out.append(kLineEnd);
  if (useEmailInfo || writer == ActiveSigWriter::WriteActiveSig) out.append(kLineEnd);  // the blank line
}

}  // namespace

ComposedSig ComposeActiveSig(std::optional<std::string_view> sigText, const Settings& settings, ActiveSigWriter writer,
                             TextForm form) {
  const bool useEmailInfo = settings.UseEmInf.Is('+');
  std::optional<std::string> info;
  if (useEmailInfo) {
    // Must come before the read: otherwise the database's bytes would already be in info.
    RefuseSigsDBAsEmailInfo(settings);
    info = ReadEmailInfoLines(settings.EmailInfFile);
  }
  const std::string_view infoLines = info ? std::string_view(*info) : std::string_view();
  const std::string_view sig = sigText ? sigText->substr(0, CutLength(*sigText, kMaxStoredSigLength)) : "";
  const bool sigIdLine = settings.SigIDChar.Is('Y');

  ComposedSig out;
  // Only a file that did not open counts: one that opens but holds no lines gives an empty string,
  // not nullopt, and goes unreported.
  out.EmailInfoUnavailable = useEmailInfo && !info;
  if (form == TextForm::LinuxText) {
    out.Bytes = LinuxText(sigIdLine, sig, infoLines);
    return out;
  }
  if (form == TextForm::Html) {
    out.Bytes = HtmlLines(LinuxText(false, sig, infoLines));
    return out;
  }
  if (sigIdLine) out.Bytes = std::string(kSigIdText) + std::string(kLineEnd);
  if (sigText) AppendWindowsSig(out.Bytes, sig, useEmailInfo, writer);
  out.Bytes.append(infoLines);
  return out;
}

ComposedSig WriteActiveSigFile(std::optional<std::string_view> sigText, const Settings& settings,
                               ActiveSigWriter writer) {
  // "NONE" is what a missing key leaves: no active sig file, as an empty path.
  if (!NamesAFile(settings.ActiveFile)) throw IOError(iocode::FileNotFound);
  ComposedSig composed = ComposeActiveSig(sigText, settings, writer, ActiveFileForm(settings));
  WriteFileAtomically(settings.ActiveFile, composed.Bytes);
  return composed;
}

}  // namespace tessivo
