#pragma once
// Removing a file a save replaced. Its blocks are freed when the last name and
// the last open descriptor are gone, and that is slow for a large file: about
// 100 ms for 250 MB on ext4, a third of writing it. A program that ends right
// after its change (tessivo-cli) need not make its caller wait for that: it
// hands the freeing to a short-lived child process as it ends.

#include <string>

namespace tessivo {

// Removes the file at path. While freeing is deferred, the file keeps an open
// descriptor here, so that its name goes at once and its blocks later.
void RemoveReplacedFile(const std::string& path) noexcept;

// From now on, until the object ends, the blocks of files RemoveReplacedFile
// removes are freed by a child process once this program closes its own
// descriptors, as the object ends: the child waits for that, keeps no other
// file of this program open (no lock, no pipe a caller reads), frees the
// blocks and ends. Where no child can be made, they are freed at once.
class FreeReplacedFilesAfterwards {
 public:
  FreeReplacedFilesAfterwards();
  ~FreeReplacedFilesAfterwards();
  FreeReplacedFilesAfterwards(const FreeReplacedFilesAfterwards&) = delete;
  FreeReplacedFilesAfterwards& operator=(const FreeReplacedFilesAfterwards&) = delete;
};

}  // namespace tessivo
