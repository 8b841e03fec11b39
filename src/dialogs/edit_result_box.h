#pragma once
// What an add or a delete came to, told in the boxes of the window.

#include "core/sig_edit.h"
#include "platform/ui_platform.h"

namespace tessivo {

// Shows the box of a result that asks for one; a change made but maybe not
// on disk is told in the error box. Returns whether the change was made.
bool TellEditResult(UiPlatform& ui, const EditResult& result);

}  // namespace tessivo
