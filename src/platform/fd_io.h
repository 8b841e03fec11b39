#pragma once
// Reads and writes on an open descriptor, each retried when a signal
// interrupts it: the one place where reads and writes loop over EINTR and
// short transfers.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessivo {

// One read: the bytes read, 0 at the end of the file, -1 with errno set.
ssize_t ReadOnce(int fd, void* into, std::size_t size);

// Reads until size bytes are in or the file ends: the bytes read (fewer than
// size only at the end), or -1 with errno set.
ssize_t ReadFully(int fd, void* into, std::size_t size);
ssize_t ReadFullyAt(int fd, void* into, std::size_t size, std::uint64_t offset);

// Writes every byte. Throws IOError (step write) naming path; a write that
// takes no byte counts as a full disk.
void WriteAll(int fd, std::string_view bytes, const std::string& path);
void WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset, const std::string& path);

}  // namespace tessivo
