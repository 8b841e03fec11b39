#pragma once
// The window's offer to merge the conflict copies a sync engine left beside
// its collection.

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "platform/ui_platform.h"

namespace tessivo {

// When conflict copies of the shared collection stand beside it that told
// does not hold, asks once whether to merge them (told then holds every copy
// there is, so the user is asked again only about a copy that appears
// later). On Yes merges every copy into the collection, loads it again and
// says what was done, with a warning when a copy was merged without the
// version both machines last had. Throws as MergeConflictCopy does, the
// copies merged before the failure staying merged.
void OfferConflictMerge(SharedState& state, UiPlatform& ui, std::vector<std::string>& told);

}  // namespace tessivo
