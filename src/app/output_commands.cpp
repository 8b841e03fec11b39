// Sending a sig on: the clipboard, the active sig file, the random choice.

#include "app/main_window.h"

namespace tessivo {

void TTessivoMain::ChooseClick() {}
void TTessivoMain::CopyToClipClick() {}
void TTessivoMain::RandomBtnClick() {}

}  // namespace tessivo
