#include "output/active_sig.h"

#include "output/email_info.h"
#include "output/same_file.h"
#include "output/sig_frame.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/text_encoding.h"
#include "store/sdb_format.h"

namespace tessivo {

ComposedSig ComposeActiveSig(std::string_view sigText, const Settings& settings, ActiveSigWriter writer) {
  const TextForm form = HandedOnForm(settings);
  ComposedSig out;
  out.bytes = StartWithSigIdLine(settings, form);
  const std::string_view sig = sigText.substr(0, CutLength(sigText, kMaxStoredSigLength));
  form.AppendPiece(out.bytes, sig);
  // Before the first character the last one counts as a space.
  const char last = sig.empty() ? ' ' : sig.back();
  if (last != '\r' && last != '\n') out.bytes.append(form.LineEnd());
  const bool useEmailInfo = settings.UseEmInf.Is('+');
  out.endsWithBlankLine = useEmailInfo || writer == ActiveSigWriter::WriteActiveSig;
  if (out.endsWithBlankLine) out.bytes.append(form.LineEnd());
  if (useEmailInfo) {
    RefuseCollectionAsEmailInfo(settings);
    if (auto info = ReadEmailInfoLines(settings.EmailInfFile)) {
      form.AppendLines(out.bytes, *info);
      if (!info->empty()) out.endsWithBlankLine = false;
    } else {
      out.emailInfoUnavailable = true;
    }
  }
  return out;
}

ComposedSig WriteActiveSigFile(std::string_view sigText, const Settings& settings, ActiveSigWriter writer) {
  // "NONE" is what a missing key leaves: no active sig file, as an empty path.
  if (!NamesAFile(settings.ActiveFile)) throw IOError(iocode::FileNotFound);
  ComposedSig composed = ComposeActiveSig(sigText, settings, writer);
  WriteFileAtomically(settings.ActiveFile, composed.bytes);
  return composed;
}

}  // namespace tessivo
