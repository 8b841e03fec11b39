/*
 * Answers the count and single-record lookups from the record index, or from offsets gathered by a
 * full scan once the index fails its check or gives no record. After ScanOffsets the index is not
 * opened again, and later calls use the offsets in memory. TextAt reads up to dataEnd_, which a
 * scan by ScanOffsets or ForEachAt sets, so one of them has to run before it.
 */
#include "store/sigsdb_view.h"

#include "platform/io_error.h"

namespace tessivo {

void SigsDBView::ScanOffsets() {
  index_.reset();
  offsets_.clear();
  dataEnd_ = reader_.Scan([&](std::uint64_t offset, std::string_view) { offsets_.push_back(offset); }).DataEnd;
  scanned_ = true;
  WriteSigsDBIndex(indexPath_, SigsDBScanFacts{reader_.Identity(), reader_.OpenedAt(), offsets_, dataEnd_});
}

// An index whose identity fits the file is still only believed once the
// records it names read as records: the last one must end where the data does.
bool SigsDBView::IndexHoldsUp() {
  if (scanned_) return false;
  if (!index_) {
    index_ = SigsDBIndex::Open(indexPath_, reader_.Identity());
    if (!index_) return false;
    const std::int64_t count = index_->Count();
    const std::uint64_t end = index_->DataEnd();
    bool fits = reader_.DataEndsAt(end);
    // With no records there is no last one to check, so an empty index holds up only if it puts
    // the data's end at 0.
    if (fits && count == 0) fits = end == 0;
    if (fits && count > 0) {
      const std::optional<std::uint64_t> last = index_->OffsetOf(count);
      const std::optional<SigsDBRecordAt> record = last ? reader_.RecordAt(*last, end) : std::nullopt;
      fits = record && record->End == end;
    }
    if (!fits) index_.reset();
  }
  return index_.has_value();
}

std::int64_t SigsDBView::Count() {
  if (IndexHoldsUp()) return index_->Count();
  if (!scanned_) ScanOffsets();
  return static_cast<std::int64_t>(offsets_.size());
}

std::optional<std::string> SigsDBView::At(std::int64_t n) {
  if (IndexHoldsUp()) {
    const std::optional<std::uint64_t> offset = index_->OffsetOf(n);
    if (offset) {
      if (std::optional<SigsDBRecordAt> record = reader_.RecordAt(*offset, index_->DataEnd())) return record->Text;
    }
  }
  // No offset from the index, or no record at it, is not taken as the answer: the scan decides.
  // Number 1 is then offsets_[0].
  if (!scanned_) ScanOffsets();
  if (n < 1 || n > static_cast<std::int64_t>(offsets_.size())) return std::nullopt;
  return TextAt(offsets_[static_cast<std::size_t>(n - 1)]);
}

void SigsDBView::ForEachAt(const SigsDBReader::OnRecord& onRecord) { dataEnd_ = reader_.Scan(onRecord).DataEnd; }

std::string SigsDBView::TextAt(std::uint64_t offset) const {
  std::optional<SigsDBRecordAt> record = reader_.ScannedRecordAt(offset, dataEnd_);
  if (!record) throw AppError(path_ + ": changed while it was read; try again");
  return std::move(record->Text);
}

}  // namespace tessivo
