#pragma once
// The collection as the commands that only look at it read it: the SDB file
// mapped, its records taken by the store's own record rule, no list built.
// A run that prints one random sig of thousands then costs little more than
// starting the program.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "store/sdb_format.h"

namespace tessivo::cli {

class SdbView {
 public:
  explicit SdbView(const std::string& path) : file_(path) {}

  // Calls onRecord(number, text) for every record in file order, numbers from 1.
  template <typename OnRecord>
  void ForEach(OnRecord&& onRecord) const {
    std::int64_t number = 0;
    ForEachSdbRecord(file_.bytes(), [&](std::string_view text) { onRecord(++number, text); });
  }

  std::int64_t Count() const;

  // Record number n (from 1); the caller has checked it against Count().
  std::string_view At(std::int64_t n) const;

 private:
  MappedFile file_;
};

}  // namespace tessivo::cli
