#pragma once
// How much room a sig takes: its lines and the width of its widest line.

#include <cstddef>
#include <string_view>

namespace tessivo::cli {

struct SigShape {
  std::size_t Lines = 0;  // CR LF, a lone CR and a lone LF each end a line; a closing line end adds none
  std::size_t Width = 0;  // characters of the widest line: UTF-8 letters in a UTF-8 text, else bytes
};

SigShape MeasureSig(std::string_view text);

}  // namespace tessivo::cli
