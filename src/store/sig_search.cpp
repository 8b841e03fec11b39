#include "store/sig_search.h"

#include <string_view>

namespace tessivo {
namespace {

// How many bytes of texts are searched at once at most. Few enough that the
// texts the walk over the records just touched are still in the first-level
// cache when they are searched: on fortunes-x100 runs of 2 and 4 KiB took
// 20 ms, of 16 KiB to 1 MiB 37 to 49 ms, the whole buffer at once 37 ms.
constexpr std::size_t kRunBytes = 4 * 1024;

const char* End(const TSigRecord& record) { return record.Text.data() + record.Text.size(); }

// Whether next's text starts right after the NUL that ends record's text, in
// the buffer: then no search text without a NUL can stand across the two.
bool FollowsAfterNul(const TSigRecord& record, const TSigRecord& next, std::string_view loaded) {
  const char* end = End(record);
  return next.Text.data() == end + 1 && end < loaded.data() + loaded.size() && *end == '\0' &&
         IsLoadedText(next, loaded);
}

}  // namespace

TSigRecord* FirstMatchingSig(const SigList& list, TSigRecord* from, const SigMatcher& matcher) {
  const std::string_view loaded = list.Arena.Bytes.view();
  const bool byRuns = matcher.Pattern().find('\0') == std::string::npos;
  for (TSigRecord* record = from; record != nullptr;) {
    TSigRecord* last = record;
    if (byRuns && IsLoadedText(*record, loaded)) {
      while (last->Next && static_cast<std::size_t>(End(*last) - record->Text.data()) < kRunBytes &&
             FollowsAfterNul(*last, *last->Next, loaded))
        last = last->Next.get();
    }
    if (last == record) {
      if (matcher.Matches(record->Text)) return record;
      record = record->Next.get();
      continue;
    }
    const std::string_view run(record->Text.data(), static_cast<std::size_t>(End(*last) - record->Text.data()));
    TSigRecord* holder = record;  // the record whose text holds the offset looked at
    for (std::size_t at = 0; at < run.size();) {
      const std::size_t hit = matcher.FirstCandidate(run.substr(at));
      if (hit == std::string_view::npos) break;
      // A candidate is never a NUL, so it lies inside a text of the run.
      const char* candidate = run.data() + at + hit;
      while (candidate >= End(*holder)) holder = holder->Next.get();
      if (matcher.CandidateIsMatch() || matcher.Matches(holder->Text)) return holder;
      at = static_cast<std::size_t>(End(*holder) - run.data());
    }
    record = last->Next.get();
  }
  return nullptr;
}

}  // namespace tessivo
