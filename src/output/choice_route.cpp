#include "output/choice_route.h"

#include "output/same_file.h"

namespace tessivo {

ChoiceRoute RouteChoose(const SigList& sigs, const Settings& settings) {
  if (!settings.UseActive.Is('+')) return ChoiceRoute::Clipboard;
  if (SameFileTest(settings)) return ChoiceRoute::SameFile;
  if (!sigs.FirstSig || settings.SigsDBFile.empty() || settings.ActiveFile.empty()) return ChoiceRoute::Nothing;
  return ChoiceRoute::ActiveFile;
}

ChoiceRoute RouteRandom(const SigList& sigs, const Settings& settings) {
  if (!sigs.FirstSig || settings.SigsDBFile.empty()) return ChoiceRoute::Nothing;
  if (SameFileTest(settings)) return ChoiceRoute::SameFile;
  return settings.UseActive.Is('+') ? ChoiceRoute::ActiveFile : ChoiceRoute::Clipboard;
}

}  // namespace tessivo
