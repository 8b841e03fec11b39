/*
 * Appends quotes to the sig list, checking each against the rules for new sigs and then against
 * the texts already known.
 */
#include "store/fortune_import.h"

#include "store/fortune_format.h"

namespace tessivo {

FortuneImporter::FortuneImporter(SigList& sigs) : sigs_(sigs) {
  for (const TSigRecord* r = sigs.FirstSig.get(); r != nullptr; r = r->Next.get()) known_.insert(r->Text);
}

ImportReport FortuneImporter::Import(const std::vector<FortuneQuote>& quotes) {
  ImportReport report;
  if (sigs_.FirstSig) sigs_.CurrentSig = LastSig(sigs_);
  for (const FortuneQuote& quote : quotes) {
    // Length goes first, because an overlong quote may arrive with empty Text.
    const SigRefusal why = quote.Length > kMaxNewSigLength ? SigRefusal::TooLong : CheckNewSigText(quote.Text);
    if (why != SigRefusal::None) {
      report.Refused.push_back({quote.Line, quote.Length, why});
    } else if (known_.contains(quote.Text)) {
      ++report.Duplicates;
    } else {
      // The view must be of the record's own text, since the quote belongs to the caller.
      known_.insert(InsertAfterCurrent(sigs_, quote.Text)->Text);
      ++report.Added;
    }
  }
  return report;
}

}  // namespace tessivo
