/*
 * Turns the reason a text was refused into the closing words of a sentence; only the too-long case
 * uses length, and None gives an empty string.
 */
#include "cli/sig_refusal.h"

namespace tessivo::cli {

std::string RefusalText(SigRefusal why, std::size_t length) {
  switch (why) {
    case SigRefusal::TooLong:
      return "is " + std::to_string(length) + " bytes long, a sig holds at most " + std::to_string(kMaxNewSigLength);
    case SigRefusal::HoldsNul: return "holds a NUL byte, which a sig cannot hold";
    case SigRefusal::HoldsCtrlZ: return "holds a byte 26 (Ctrl-Z), which ends the SigsDB file's data";
    case SigRefusal::None: break;
  }
  return {};
}

}  // namespace tessivo::cli
