#pragma once
// Bytes in memory that is not cleared before a file is read into it: reading
// a large collection then touches each byte once, on huge pages where it can.

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/large_memory.h"

namespace tessivo {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&& other) noexcept { *this = std::move(other); }
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }
  std::string_view view() const { return {data(), size_}; }
  // Makes room for at least capacity bytes, keeping the size() bytes held.
  void Reserve(std::size_t capacity);
  char* end() { return data() + size_; }
  std::size_t spare() const { return capacity_ - size_; }
  void Grow(std::size_t added) { size_ += added; }
  std::size_t size() const { return size_; }

 private:
  char* data() const { return reinterpret_cast<char*>(bytes_.get()); }
  LargeMemory bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tessivo
