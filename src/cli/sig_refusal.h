#pragma once
// How tessivo-cli words a text that cannot become a sig, for add and import alike.

#include <cstddef>
#include <string>

#include "store/new_sig_text.h"

namespace tessivo::cli {

// Why a text of length bytes cannot become a sig, as the end of a sentence about it.
std::string RefusalText(SigRefusal why, std::size_t length);

}  // namespace tessivo::cli
