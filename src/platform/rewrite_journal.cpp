/*
 * Names, seals, finds and checks the journal that holds a file's new content during a rewrite in
 * place. A writer first puts the content after the header space, then calls JournalHeader, which
 * reads it back to hash it, and once the journal has its name PointFileAtJournal records its path
 * in an extended attribute of the file. Later users call FindJournal, which follows that
 * attribute, or looks beside the file where it cannot be read, and hands back an open journal only
 * after owner, mode, header, size and hash agree.
 */
#include "platform/rewrite_journal.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/byte_hash.h"
#include "platform/fd_io.h"
#include "platform/file_paths.h"

namespace tessivo {
namespace {

// OpenJournal also builds its sscanf format from this, so it must hold no percent sign.
constexpr std::string_view kMagic = "tessivo rewrite 2";
constexpr char kPointerAttribute[] = "user.tessivo.rewrite";

// Built from device and inode, not from the file's name, so all hard links lead to the same
// journal name: device 2049 and inode 255 give .tessivo-rewrite-801-ff.
std::string JournalName(const struct stat& st) {
  char name[64];
  std::snprintf(name, sizeof name, ".tessivo-rewrite-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return name;
}

// The file's birth, where the file system keeps it: with device and inode it
// tells this file from a later one that got its inode number.
std::uint64_t BirthOf(int file) {
  // 0 stands for no known birth. Writer and checker then both put 0 in the facts, and device and
  // inode alone tell files apart.
  struct statx sx {};
  if (::statx(file, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0 || (sx.stx_mask & STATX_BTIME) == 0) return 0;
  return static_cast<std::uint64_t>(sx.stx_btime.tv_sec) * 1'000'000'000u + sx.stx_btime.tv_nsec;
}

// Used both to write a header and to check one, by comparing text, so a change of order or spacing
// here must also be made in the sscanf format of OpenJournal.
std::string HeaderFacts(int file, const struct stat& st, std::uint64_t size) {
  return std::string(kMagic) + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
         std::to_string(BirthOf(file)) + " " + std::to_string(size);
}

// The facts go in before the content, so the hash ties the bytes to this file and this size.
// Content is read from behind the header, in chunks: 600 KiB come as 256, 256 and 88.
std::uint64_t HashOfJournal(std::string_view facts, int journal, std::uint64_t size, const std::string& path) {
  ByteHash hash;
  hash.Add(facts);
  std::vector<char> chunk(256 * 1024);
  for (std::uint64_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, chunk.size()));
    const ssize_t n = ReadFullyAt(journal, chunk.data(), want, static_cast<std::uint64_t>(kJournalHeaderBytes) + done);
    if (n < 0) ThrowErrno(IOStep::Read, path);
    if (n == 0) break;  // cut short: the hash tells
    hash.Add({chunk.data(), static_cast<std::size_t>(n)});
    done += static_cast<std::uint64_t>(n);
  }
  return hash.Value();
}

bool InGroup(uid_t uid, gid_t gid) {
  const passwd* pw = ::getpwuid(uid);
  if (pw == nullptr) return false;
  if (pw->pw_gid == gid) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  // With too little room getgrouplist fails and sets count to the number needed, so a user in 100
  // groups fails at 64 and is asked again with 100. A user whose groups still cannot be listed
  // counts as not in the group.
  if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<std::size_t>(count));
  for (const gid_t g : groups) {
    if (g == gid) return true;
  }
  return false;
}

// Whether uid may write the file: the only users whose journal is trusted.
bool MayWrite(uid_t uid, const struct stat& file) {
  // The owner passes even with the owner's write bit clear, since an owner can set it again.
  // Groups are looked up only when these cheaper tests fail.
  if (uid == 0 || uid == file.st_uid || (file.st_mode & S_IWOTH) != 0) return true;
  return (file.st_mode & S_IWGRP) != 0 && InGroup(uid, file.st_gid);
}

// Why the journal could have been made or changed by someone who may not
// write the file; empty when it could not.
std::string WhyNotTrusted(const struct stat& journal, const struct stat& file) {
  if (!S_ISREG(journal.st_mode)) return "it is not a regular file";
  if (journal.st_nlink != 1) return "it has other names";
  if (!MayWrite(journal.st_uid, file)) return "its owner may not write the file";
  if ((journal.st_mode & S_IWOTH) != 0) return "others may write it";
  // Matches the mode WriteJournal sets: a 0664 file gets a 0660 journal in its own group, which
  // passes, while beside a 0644 file a group-writable journal is refused.
  const bool groupMayWriteFile = journal.st_gid == file.st_gid && (file.st_mode & S_IWGRP) != 0;
  if ((journal.st_mode & S_IWGRP) != 0 && !groupMayWriteFile) return "its group may write it";
  return {};
}

[[noreturn]] void Refuse(const std::string& journal, const std::string& path, const std::string& why) {
  throw RewriteJournalRefused("The rewrite journal " + journal + " found for " + path +
                              " is not one this program made for it (" + why +
                              "): it was not used and nothing was changed. Remove it, or have its owner remove it, "
                              "to change " +
                              path + " again.");
}

[[noreturn]] void Damaged(const std::string& journal, const std::string& path, const std::string& why) {
  throw RewriteJournalRefused("The rewrite journal " + journal + " of an unfinished change of " + path +
                              " is damaged (" + why + "): " + path +
                              " may hold part old and part new content, and nothing was changed. Check " + path +
                              ", then remove " + journal + ".");
}

// Opens and checks the journal at journalPath; nullopt when there is none.
std::optional<FoundJournal> OpenJournal(int file, const std::string& journalPath, const std::string& path,
                                        const struct stat& st) {
  // O_NOFOLLOW turns a symlink into ELOOP, and O_NONBLOCK keeps the open from hanging on a FIFO,
  // which the fstat check below then refuses.
  Fd fd(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    if (errno == ELOOP) Refuse(journalPath, path, "it is a symbolic link");
    Refuse(journalPath, path, "it cannot be read: " + IOErrorText(IOCodeFromErrno(errno, IOStep::Open)));
  }
  struct stat js {};
  if (::fstat(fd.get(), &js) != 0) ThrowErrno(IOStep::Status, journalPath);
  if (const std::string why = WhyNotTrusted(js, st); !why.empty()) Refuse(journalPath, path, why);
  char header[kJournalHeaderBytes + 1] = {};
  if (ReadFullyAt(fd.get(), header, kJournalHeaderBytes, 0) != kJournalHeaderBytes) {
    Damaged(journalPath, path, "its header is cut short");
  }
  unsigned long long dev = 0, ino = 0, birth = 0, size = 0, hash = 0;
  const std::string format = std::string(kMagic) + " %llu %llu %llu %llu %16llx";
  if (std::sscanf(header, format.c_str(), &dev, &ino, &birth, &size, &hash) != 5) {
    Damaged(journalPath, path, "its header cannot be read");
  }
  // The size comes from the header itself, so this comparison really tests device, inode and
  // birth, and that the numbers are spelled as HeaderFacts spells them.
  const std::string facts = HeaderFacts(file, st, size);
  if (std::string_view(header).substr(0, facts.size()) != facts) {
    Damaged(journalPath, path, "it was written for another file");
  }
  // Checked before hashing, so that a journal of the wrong length is refused without reading its
  // content.
  if (static_cast<std::uint64_t>(js.st_size) != kJournalHeaderBytes + size) {
    Damaged(journalPath, path, "its size does not match its header");
  }
  if (HashOfJournal(facts, fd.get(), size, journalPath) != hash) Damaged(journalPath, path, "its content is changed");
  return FoundJournal{std::move(fd), journalPath, size};
}

}  // namespace

std::string JournalPathFor(const std::string& path, const struct stat& st) {
  return FolderOf(path) + "/" + JournalName(st);
}

// The content must already be in the journal, and journal open for reading too, because the hash
// is taken from what the descriptor gives back.
std::string JournalHeader(int file, const struct stat& st, int journal, std::uint64_t size, const std::string& path) {
  const std::string facts = HeaderFacts(file, st, size);
  char hash[24];
  std::snprintf(hash, sizeof hash, " %016llx\n",
                static_cast<unsigned long long>(HashOfJournal(facts, journal, size, path)));
  std::string header = facts + hash;
  // Padding with spaces gives the header its fixed length, so the content starts at the same
  // offset whatever the number of digits.
  header.resize(static_cast<std::size_t>(kJournalHeaderBytes), ' ');
  return header;
}

std::optional<FoundJournal> FindJournal(int file, const std::string& path, const struct stat& st) {
  char pointed[PATH_MAX];
  const ssize_t n = ::fgetxattr(file, kPointerAttribute, pointed, sizeof pointed);
  // Where the file system keeps the pointer, it alone says that a rewrite is
  // under way: a journal beside a name without it is one whose rewrite was
  // completed, left behind by a user who could not remove it.
  if (n < 0 && errno == ENODATA) return std::nullopt;
  // Other failures, such as ENOTSUP, say nothing about a rewrite. PointFileAtJournal could leave
  // no pointer there either, so the journal is looked for by name beside path.
  if (n < 0) return OpenJournal(file, JournalPathFor(path, st), path, st);
  // The attribute has no terminating null, so its length comes from n. An empty value fails the
  // test for a leading slash below.
  const std::string journal(pointed, static_cast<std::size_t>(n));
  // Only a path with the file's own journal name counts: the pointer cannot
  // send a reader to some other file.
  if (journal[0] != '/' || FileNameOf(journal) != JournalName(st)) {
    Damaged(journal, path, "the file points at a journal of another name");
  }
  return OpenJournal(file, journal, path, st);
}

void RemoveLeftJournal(const std::string& journalPath, const std::string& path) {
  // A journal already gone is as good as one removed: PlaceJournal only needs the name free for
  // its second rename.
  if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT) {
    Refuse(journalPath, path, "it is in the way and this user may not remove it");
  }
}

// The path is stored absolute because the file may next be opened through a hard link in another
// folder, and FindJournal refuses a relative one. False means that the file system takes no such
// attribute; the caller then has no pointer to sync and goes on without it.
bool PointFileAtJournal(int file, const std::string& journalPath) {
  const std::string absolute = PathInCanonicalFolder(journalPath);
  if (absolute.empty()) ThrowErrno(IOStep::Status, journalPath);
  if (::fsetxattr(file, kPointerAttribute, absolute.data(), absolute.size(), 0) == 0) return true;
  if (errno == ENOTSUP) return false;
  ThrowErrno(IOStep::Write, journalPath);
}

// The result is ignored, as there may be no attribute to remove. After a completed copy this must
// follow the file's fsync: once the pointer is gone, FindJournal no longer offers the journal for
// completing the rewrite.
void ClearJournalPointer(int file) { ::fremovexattr(file, kPointerAttribute); }

}  // namespace tessivo
