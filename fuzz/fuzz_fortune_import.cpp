// The fortune-file reader and importer take any bytes. The reader gives the
// same quotes however the bytes are cut into pieces; what the importer adds is
// storable, holds no duplicate, and comes back the same from an export and a
// new import.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/fortune_format.h"
#include "store/fortune_import.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"

namespace {

std::string Export(const tessivo::SigList& sigs) {
  std::string out;
  for (const tessivo::TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get())
    tessivo::AppendFortuneQuote(out, r->Text);
  return out;
}

bool SameQuotes(const std::vector<tessivo::FortuneQuote>& a, const std::vector<tessivo::FortuneQuote>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Text != b[i].Text || a[i].Length != b[i].Length || a[i].Line != b[i].Line) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tessivo::FortuneReader reader;
  if (reader.Feed(bytes.substr(0, size / 2))) reader.Feed(bytes.substr(size / 2));
  const std::vector<tessivo::FortuneQuote> quotes = reader.Finish();
  if (!SameQuotes(quotes, tessivo::ParseFortuneFile(bytes))) std::abort();
  if (reader.binary() != (bytes.find('\0') != std::string_view::npos)) std::abort();
  tessivo::SigList sigs;
  const tessivo::ImportReport report = tessivo::FortuneImporter(sigs).Import(quotes);
  if (report.Added != static_cast<std::size_t>(sigs.SigCount)) std::abort();
  for (const tessivo::TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) {
    if (tessivo::CheckNewSigText(r->Text) != tessivo::SigRefusal::None) std::abort();
    if (!tessivo::SurvivesFortuneRoundTrip(r->Text)) std::abort();
  }
  const std::string exported = Export(sigs);
  tessivo::SigList again;
  const tessivo::ImportReport second = tessivo::FortuneImporter(again).Import(tessivo::ParseFortuneFile(exported));
  if (second.Duplicates != 0 || !second.Refused.empty()) std::abort();
  if (tessivo::SerializeSigs(again) != tessivo::SerializeSigs(sigs)) std::abort();
  return 0;
}
