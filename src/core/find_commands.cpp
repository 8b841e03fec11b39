/*
 * Finds a sig by text: the two entry points pick a start record and share one helper, which takes
 * the first match from there and sets CurrentSig before showing it.
 */
#include "core/find_commands.h"

#include "core/main_commands.h"
#include "store/sig_match.h"
#include "store/sig_search.h"

namespace tessivo {
namespace {

bool SearchFrom(SharedState& state, TSigRecord* start, std::string_view searchText, bool caseSensitive) {
  TSigRecord* record = FirstMatchingSig(state.Sigs, start, SigMatcher(searchText, caseSensitive));
  if (record == nullptr) return false;
  state.Sigs.CurrentSig = record;
  ShowSig(state, *record);
  return true;
}

}  // namespace

bool FindFirst(SharedState& state, std::string_view searchText, bool caseSensitive) {
  return SearchFrom(state, state.Sigs.FirstSig.get(), searchText, caseSensitive);
}

bool FindNext(SharedState& state, std::string_view searchText, bool caseSensitive) {
  const TSigRecord* current = state.Sigs.CurrentSig;
  // With three sigs and the second current, only the third is searched; with the third current,
  // all three are.
  TSigRecord* start = current != nullptr && current->Next ? current->Next.get() : state.Sigs.FirstSig.get();
  return SearchFrom(state, start, searchText, caseSensitive);
}

}  // namespace tessivo
