#pragma once
// The journal of a rewrite in place: the file's whole new content, synced
// before the file is touched, from which the next reader or writer completes
// a rewrite that was cut short. It belongs to the file, not to a name: it is
// named after the file's device and inode, beside the name the rewrite came
// through, and the file carries the journal's path in an extended attribute,
// so that a name in another folder (a hard link) finds it too. A journal is
// used only when it is provably a whole one that a user who may write the
// file made for this very file.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/io_error.h"

namespace tessivo {

// A journal that cannot be used: one someone else could have made or
// changed, or one that is not whole. Its text names the journal and the
// file and says what to do; nothing was changed.
class RewriteJournalRefused : public AppError {
 public:
  using AppError::AppError;
};

// The content starts after a header of this size.
inline constexpr off_t kJournalHeaderBytes = 128;

// Where a rewrite of the file at path (open as file, status st) keeps its journal.
std::string JournalPathFor(const std::string& path, const struct stat& st);

// The header of a journal of the open file (status st) whose content, size
// bytes, is already written in journal after the header: it holds a hash
// over itself and the content.
std::string JournalHeader(int file, const struct stat& st, int journal, std::uint64_t size, const std::string& path);

struct FoundJournal {
  tessivo::Fd Fd;
  std::string Path;
  std::uint64_t Size = 0;  // of the content
};

// The journal of the file open as file (named path, status st), when there
// is one. Throws RewriteJournalRefused for a journal at the file's journal
// names that is not a whole one of its own, IOError when reading it fails.
std::optional<FoundJournal> FindJournal(int file, const std::string& path, const struct stat& st);

// Records the journal's path in the file itself, for every name of it: false
// where the file system keeps no such attribute (then only names in the
// journal's folder find it). Throws IOError when it cannot be recorded.
bool PointFileAtJournal(int file, const std::string& journalPath);
// Clears it: from then on the journal is of no use, wherever it still lies.
void ClearJournalPointer(int file);

// Removes a journal at the file's journal name that no rewrite uses (left by
// a completed one, or planted). Throws RewriteJournalRefused when this user
// may not remove it.
void RemoveLeftJournal(const std::string& journalPath, const std::string& path);

}  // namespace tessivo
