/*
 * Turns the settings and the presence of a sig into a route, and a finished write into a notice,
 * without writing anything itself. The order of the tests matters when several apply: with no sig,
 * UseActive and UseEmInf "+" and both paths equal, RouteChoose answers SameFile but RouteRandom
 * answers Nothing.
 */
#include "output/choice_route.h"

#include "output/same_file.h"

namespace tessivo {

ChoiceRoute RouteChoose(bool haveSig, const Settings& settings) {
  if (!settings.UseActive.Is('+')) return ChoiceRoute::Clipboard;
  if (SameFileTest(settings)) return ChoiceRoute::SameFile;
  if (!haveSig || settings.SigsDBFile.empty() || !NamesAFile(settings.ActiveFile)) return ChoiceRoute::Nothing;
  return ChoiceRoute::ActiveFile;
}

ChoiceRoute RouteRandom(bool haveSig, const Settings& settings) {
  if (!haveSig || settings.SigsDBFile.empty()) return ChoiceRoute::Nothing;
  if (SameFileTest(settings)) return ChoiceRoute::SameFile;
  // SameFileTest needs UseActive "+", so it never blocks the clipboard.
  return settings.UseActive.Is('+') ? ChoiceRoute::ActiveFile : ChoiceRoute::Clipboard;
}

ChoiceRoute RouteFor(ActiveSigWriter writer, bool haveSig, const Settings& settings) {
  return writer == ActiveSigWriter::ChooseClick ? RouteChoose(haveSig, settings) : RouteRandom(haveSig, settings);
}

EmailInfoNotice NoticeFor(const ComposedSig& written, const Settings& settings, ActiveSigWriter writer) {
  if (!written.EmailInfoUnavailable) return EmailInfoNotice::None;
  if (writer == ActiveSigWriter::ChooseClick) return EmailInfoNotice::Box;
  return settings.EmailInfFile.empty() ? EmailInfoNotice::None : EmailInfoNotice::Beep;
}

}  // namespace tessivo
