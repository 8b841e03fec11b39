# Warnings for every target of ours; CI turns them into errors.
add_library(tessivo_warnings INTERFACE)
target_compile_options(tessivo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${TESSIVO_WERROR}>:-Werror>)
