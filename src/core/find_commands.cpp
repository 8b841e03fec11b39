#include "core/find_commands.h"

#include "core/main_commands.h"
#include "store/sig_match.h"

namespace tessivo {
namespace {

bool SearchFrom(SharedState& state, TSigRecord* start, std::string_view searchText, bool caseSensitive) {
  const SigMatcher matcher(searchText, caseSensitive);
  for (TSigRecord* record = start; record != nullptr; record = record->Next.get()) {
    if (!matcher.Matches(record->Text)) continue;
    state.sigs.CurrentSig = record;
    ShowSig(state, *record);
    return true;
  }
  return false;
}

}  // namespace

bool FindFirst(SharedState& state, std::string_view searchText, bool caseSensitive) {
  return SearchFrom(state, state.sigs.FirstSig.get(), searchText, caseSensitive);
}

bool FindNext(SharedState& state, std::string_view searchText, bool caseSensitive) {
  const TSigRecord* current = state.sigs.CurrentSig;
  TSigRecord* start = current != nullptr && current->Next ? current->Next.get() : state.sigs.FirstSig.get();
  return SearchFrom(state, start, searchText, caseSensitive);
}

}  // namespace tessivo
