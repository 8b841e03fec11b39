#pragma once
// What text may become a new sig: the one rule for the window's Add, the
// command line's add and the import of fortune files. A sig is stored as it
// is and must read back as it is, so it holds at most 1199 bytes, no NUL
// (which would end its record) and no byte 26 (which would end the whole
// collection's data).

#include <cstddef>
#include <string>
#include <string_view>

namespace tessivo {

// The longest sig a user can add.
inline constexpr std::size_t kMaxNewSigLength = 1199;

enum class SigRefusal { None, TooLong, HoldsNul, HoldsCtrlZ };

// Whether a text can become a sig as it is, and if not, why: the first of
// its faults in the order too long, NUL, byte 26.
SigRefusal CheckNewSigText(std::string_view text);

// A text made to fit, and what was left out of it to fit.
struct FittedSigText {
  std::string Text;
  std::size_t DroppedBytes = 0;  // NUL and byte 26 bytes taken out
  std::size_t CutBytes = 0;      // bytes left out at the end
};

// Makes a typed text fit: its NUL and byte 26 bytes taken out, then, when
// longer than kMaxNewSigLength, cut at the last place within that length
// that splits neither a CR LF pair nor a UTF-8 character (in a text that is
// UTF-8).
FittedSigText FitNewSigText(std::string_view typed);

}  // namespace tessivo
