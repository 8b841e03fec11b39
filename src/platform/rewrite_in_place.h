#pragma once
// Rewriting a file in place, for a file that a renamed copy would change
// (another owner, hard links, ACLs a copy cannot take, a folder that takes
// no new file). The whole new content is first synced to a journal
// (platform/rewrite_journal.h); the file's bytes are then changed under the
// exclusive range lock (platform/range_lock.h) that every reader takes
// shared, so a reader sees the old content or the new one, never a mix. A
// rewrite that was cut short is completed from its journal by the next
// reader or writer of the file, through whatever name it comes.

#include <sys/stat.h>

#include <string>

#include "platform/byte_sink.h"
#include "platform/file_identity.h"

namespace tessivo {

// Rewrites path (symlinks already followed, st its status) with the bytes
// produce gives; produce may be called twice, to reserve the size first.
// With read, only while the file is still the one read (the IOError
// ReplacedMeanwhile otherwise, nothing written).
// Throws IOError, RewriteJournalRefused for a journal in the way that is not
// its own, AppError when readers held the file all the wait. On a failure the
// file holds its old content, except where the text says that the change
// will be completed (its journal is whole; the next use of the file
// completes it) and except the IOError NotYetOnDisk (the new content is in
// place, its sync failed).
void RewriteInPlace(const std::string& path, const ProduceBytes& produce, const struct stat& st,
                    const FileIdentity* read = nullptr);

// Completes a rewrite in place of path (symlinks already followed) that a
// killed writer left part way; nothing when there is none. Throws
// RewriteJournalRefused for a journal that is not a whole one of its own,
// IOError when the file cannot be written, AppError when readers held the
// file all the wait.
void FinishInterruptedRewrite(const std::string& path);

// Holds the open regular file fd (named path, status st) for reading: waits
// while a rewrite works on it, completes one cut short, then keeps it
// shared-locked until fd is closed. Throws as FinishInterruptedRewrite, and
// AppError when a rewrite held it all the wait.
void HoldForReading(int fd, const std::string& path, const struct stat& st);

// Marks the file st as held for writing by this thread's writer lock while the
// mark lives. This thread's readers of it then take no shared lock: no one
// else rewrites the file meanwhile, and their lock would stand in the way of
// this thread's own rewrite.
class WritingThisFile {
 public:
  explicit WritingThisFile(const struct stat& st);
  ~WritingThisFile();
  WritingThisFile(const WritingThisFile&) = delete;
  WritingThisFile& operator=(const WritingThisFile&) = delete;

 private:
  FileId file_;
};

}  // namespace tessivo
