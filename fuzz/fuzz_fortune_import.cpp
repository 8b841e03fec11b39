// The fortune-file importer takes any bytes. What it adds is storable, holds
// no duplicate, and comes back the same from an export and a new import.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/fortune_format.h"
#include "store/fortune_import.h"
#include "store/sig_list.h"

namespace {

std::string Export(const tessivo::SigList& sigs) {
  std::string out;
  for (const tessivo::TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get())
    tessivo::AppendFortuneQuote(out, r->Text);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tessivo::SigList sigs;
  const tessivo::ImportReport report = tessivo::FortuneImporter(sigs).Import(bytes);
  if (report.added != static_cast<std::size_t>(sigs.SigCount)) std::abort();
  for (const tessivo::TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    if (tessivo::CheckNewSigText(r->Text) != tessivo::SigRefusal::None) std::abort();
    if (!tessivo::SurvivesFortuneRoundTrip(r->Text)) std::abort();
  }
  const std::string exported = Export(sigs);
  tessivo::SigList again;
  const tessivo::ImportReport second = tessivo::FortuneImporter(again).Import(exported);
  if (second.duplicates != 0 || !second.refused.empty() || second.binary) std::abort();
  if (tessivo::SerializeSigs(again) != tessivo::SerializeSigs(sigs)) std::abort();
  return 0;
}
