#pragma once
// The collection as commands that only look at it read it: the SigsDB file read
// in pieces by the store's own record rule, no list built. The count and
// single sigs come from the record index in the cache folder when it fits the
// file (a run that prints one sig of a million reads a few bytes); the first
// run that finds it missing or stale scans the file and writes it anew.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/sigsdb_index.h"
#include "store/sigsdb_reader.h"

namespace tessivo {

class SigsDBView {
 public:
  // Opens the collection at path, with its index at indexPath (none when empty).
  explicit SigsDBView(const std::string& path, const std::string& indexPath)
      : path_(path), indexPath_(indexPath), reader_(path) {}

  // Calls onRecord(number, text) for every record in file order, numbers from 1.
  template <typename OnRecord>
  void ForEach(OnRecord&& onRecord) const {
    std::int64_t number = 0;
    reader_.Scan([&](std::uint64_t, std::string_view text) { onRecord(++number, text); });
  }

  // Calls onRecord(offset, text) for every record; TextAt(offset) reads one of them again.
  void ForEachAt(const SigsDBReader::OnRecord& onRecord);
  std::string TextAt(std::uint64_t offset) const;

  std::int64_t Count();

  // Record number n (from 1), none past the last. An index found wrong on the
  // way is dropped, so Count() may then tell a different number.
  std::optional<std::string> At(std::int64_t n);

 private:
  // Scans the file for the offsets of its records and writes the index of them.
  void ScanOffsets();
  bool IndexHoldsUp();

  std::string path_;
  std::string indexPath_;
  SigsDBReader reader_;
  std::optional<SigsDBIndex> index_;  // the index of the cache folder, checked so far
  bool scanned_ = false;
  std::vector<std::uint64_t> offsets_;  // from a scan of this run
  std::uint64_t dataEnd_ = 0;
};

}  // namespace tessivo
