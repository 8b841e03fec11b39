/*
 * Appends parsed quotes to a sig list, using a set of text views that outlasts a single Import
 * call, so repeats are caught within a file and across files.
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
    // The length goes first: a quote over kHeldQuoteBytes arrives with empty text, which would
    // hide the real reason.
    const SigRefusal why = quote.length > kMaxNewSigLength ? SigRefusal::TooLong : CheckNewSigText(quote.text);
    if (why != SigRefusal::None) {
      report.refused.push_back({quote.line, quote.length, why});
    } else if (known_.contains(quote.text)) {
      ++report.duplicates;
    } else {
      // The view is of the new record's text, since quotes may be gone by the next call.
      known_.insert(InsertAfterCurrent(sigs_, quote.text)->Text);
      ++report.added;
    }
  }
  return report;
}

}  // namespace tessivo
