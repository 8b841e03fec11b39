/*
 * Grows the buffer by copying its used bytes into a larger block, so earlier views and end()
 * pointers go stale.
 */
#include "platform/byte_buffer.h"

#include <cstring>

namespace tessivo {

void ByteBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  LargeMemory bigger = AllocateLarge(capacity);
  if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
  bytes_ = std::move(bigger);
  capacity_ = capacity;
}

}  // namespace tessivo
