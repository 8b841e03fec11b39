#include "platform/byte_sink.h"

#include <fcntl.h>

#include <cstring>

#include "platform/fd_io.h"

namespace tessivo {
namespace {
constexpr std::size_t kSinkBytes = 256 * 1024;
constexpr std::uint64_t kWritebackBytes = 8 << 20;
}  // namespace

ByteSink::ByteSink(int fd, const std::string& path) : fd_(fd), path_(path) {}

void ByteSink::append(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty text may have no bytes at all to copy from
  if (used_ + bytes.size() > kSinkBytes) {
    Drain();
    if (bytes.size() >= kSinkBytes) {
      if (fd_ >= 0) WriteAll(fd_, bytes, path_);
      written_ += bytes.size();
      StartWritebackWhenDue();
      return;
    }
  }
  if (!held_) held_ = std::make_unique_for_overwrite<char[]>(kSinkBytes);
  std::memcpy(held_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void ByteSink::Drain() {
  if (fd_ >= 0) WriteAll(fd_, std::string_view(held_.get(), used_), path_);
  written_ += used_;
  used_ = 0;
  StartWritebackWhenDue();
}

void ByteSink::StartWritebackWhenDue() {
  if (fd_ < 0 || written_ - sentToDisk_ < kWritebackBytes) return;
  // Only a hint, for the whole file (the sink may not have begun at its
  // start): where the system takes none (a pipe, a device), nothing changes,
  // and the fsync that follows is what makes the bytes durable.
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  sentToDisk_ = written_;
}

void WriteProduced(int fd, const ProduceBytes& produce, const std::string& path) {
  ByteSink sink(fd, path);
  produce(sink);
  sink.Drain();
}

}  // namespace tessivo
