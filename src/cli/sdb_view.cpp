/*
 * Answers both the count and the lookup by walking the mapped records from the start, so each call
 * costs a full pass.
 */
#include "cli/sdb_view.h"

namespace tessivo::cli {

std::int64_t SdbView::Count() const {
  std::int64_t count = 0;
  ForEachSdbRecord(file_.bytes(), [&](std::string_view) { ++count; });
  return count;
}

std::string_view SdbView::At(std::int64_t n) const {
  std::string_view found;
  ForEach([&](std::int64_t number, std::string_view text) {
    if (number == n) found = text;
  });
  return found;
}

}  // namespace tessivo::cli
