#pragma once
// Memory for the big blocks of a load: the collection's bytes and its record
// pool. A block of a megabyte or more is mapped on its own and asked for huge
// pages. On a virtual machine, touching hundreds of megabytes of fresh 4 KiB
// pages costs more than reading the file: a 245 MB collection read into 4 KiB
// pages and walked once took 1.3 s here, into huge pages 0.35 s.

#include <cstddef>
#include <memory>

namespace tessivo {

class LargeMemoryRelease {
 public:
  LargeMemoryRelease() = default;
  LargeMemoryRelease(void* mapping, std::size_t mappedBytes) : mapping_(mapping), mappedBytes_(mappedBytes) {}
  void operator()(std::byte* block) const;

 private:
  void* mapping_ = nullptr;  // none: the block came from the heap
  std::size_t mappedBytes_ = 0;
};

using LargeMemory = std::unique_ptr<std::byte[], LargeMemoryRelease>;

// At least bytes of memory that is not cleared first. Throws std::bad_alloc.
LargeMemory AllocateLarge(std::size_t bytes);

// The bytes mapped by AllocateLarge and not yet released: the heap's own
// statistics do not see them.
std::size_t LargeMemoryMapped();

}  // namespace tessivo
