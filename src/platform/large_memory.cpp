#include "platform/large_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace tessivo {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kMapFrom = std::size_t{1} << 20;

std::atomic<std::size_t> mapped{0};

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

void LargeMemoryRelease::operator()(std::byte* block) const {
  if (mapping_ == nullptr) {
    delete[] block;
    return;
  }
  ::munmap(mapping_, mappedBytes_);
  mapped -= mappedBytes_;
}

LargeMemory AllocateLarge(std::size_t bytes) {
  if (bytes < kMapFrom) return LargeMemory(new std::byte[bytes], LargeMemoryRelease());
  // One huge page more than needed, so the block can start on a huge-page
  // boundary: only whole, aligned huge pages can be backed by one. A tail
  // shorter than a huge page stays on small pages, so no block takes more
  // memory than it asked for.
  const std::size_t length = RoundUp(bytes, kSmallPage);
  if (length < bytes || length + kHugePage < length) throw std::bad_alloc();
  void* mapping = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  const auto from = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t start = RoundUp(from, kHugePage);
  // What lies before and after the aligned block goes back at once.
  if (start > from) ::munmap(mapping, start - from);
  if (kHugePage > start - from) ::munmap(reinterpret_cast<void*>(start + length), kHugePage - (start - from));
  auto* block = reinterpret_cast<std::byte*>(start);
  // Only advice: where the system has no huge page to give, 4 KiB pages serve.
  ::madvise(block, length, MADV_HUGEPAGE);
  mapped += length;
  return LargeMemory(block, LargeMemoryRelease(block, length));
}

std::size_t LargeMemoryMapped() { return mapped; }

}  // namespace tessivo
