// A change streamed through the file gives the bytes a save of the changed
// list gives, tells every old record on the way, and leaves the file alone
// when it cannot be made.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "as_nobody.h"
#include "platform/io_error.h"
#include "store/sigsdb_lock.h"
#include "store/sigsdb_stream_edit.h"
#include "store/sigsdb_version.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using namespace std::string_literals;

// The file as a plain model, written from the format alone: the texts of
// the records before the first Ctrl-Z (each ended by a NUL or cut at 1201
// bytes) and the bytes from that Ctrl-Z on, which every save keeps.
struct FileModel {
  std::vector<std::string> Texts;
  std::string Tail;
};

FileModel ModelOf(std::string_view bytes) {
  FileModel model;
  if (const std::size_t ctrlZ = bytes.find('\x1a'); ctrlZ != std::string_view::npos) {
    model.Tail = bytes.substr(ctrlZ);
    bytes = bytes.substr(0, ctrlZ);
  }
  while (!bytes.empty()) {
    const std::size_t length = std::min(bytes.find('\0'), std::size_t{1201});
    model.Texts.emplace_back(bytes.substr(0, length));
    bytes.remove_prefix(std::min(bytes.size(), length < 1201 ? length + 1 : length));
  }
  return model;
}

// What a save writes: each text with a NUL after it unless it fills 1201 bytes, then the tail.
std::string BytesOf(const FileModel& model) {
  std::string bytes;
  for (const std::string& text : model.Texts) bytes += text.size() < 1201 ? text + '\0' : text;
  return bytes + model.Tail;
}

// The bytes of the file at path with text inserted as record number at (from
// 0), or with record number at deleted.
std::string SavedWithChange(const std::string& path, bool insert, std::int64_t at, std::string_view text) {
  FileModel model = ModelOf(ReadBytes(path));
  const auto place = model.Texts.begin() + at;
  if (insert) {
    model.Texts.emplace(place, text);
  } else {
    model.Texts.erase(place);
  }
  return BytesOf(model);
}

std::vector<std::string> LoadedTexts(const std::string& path) { return ModelOf(ReadBytes(path)).Texts; }

// Records of random lengths up to the longest, some cut at 1201 bytes without
// a NUL, over several of the reader's pieces.
std::string LargeCollection() {
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < 3'500'000) {
    const std::size_t length = random() % 1300;
    bytes.append(std::min<std::size_t>(length, 1201), static_cast<char>('a' + random() % 26));
    if (length < 1201) bytes += '\0';
  }
  return bytes;
}

struct FileCase {
  const char* Name;
  std::string Bytes;
};

TEST(SigsDBStreamEdit, EveryInsertAndDeleteGivesTheBytesASaveOfTheChangedListGives) {
  const std::vector<FileCase> cases = {
      {"plain", "A\0B\r\nC\0D\0"s},
      {"empty", ""},
      {"last record without its NUL", "A\0B"s},
      {"bytes after a Ctrl-Z kept", "A\0B\0\x1atail\0and more\x1a"s},
      {"Ctrl-Z right after an open record", "A\0B\x1ax"s},
      {"records of 1201 bytes, no NUL after them", std::string(1201, 'x') + std::string(1201, 'y') + "z\0"s},
      {"ends with a 1201-byte record", "a\0"s + std::string(1201, 'x')},
      {"empty records", "\0\0\0"s},
  };
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  for (const FileCase& c : cases) {
    const std::int64_t count = static_cast<std::int64_t>([&] {
      WriteBytes(path, c.Bytes);
      return LoadedTexts(path).size();
    }());
    for (std::int64_t at = 0; at <= count; ++at) {
      for (const bool insert : {true, false}) {
        if (!insert && at == count) continue;
        SCOPED_TRACE(std::string(c.Name) + (insert ? " insert at " : " delete ") + std::to_string(at));
        WriteBytes(path, c.Bytes);
        const std::string expected = SavedWithChange(path, insert, at, "new\r\nsig");
        std::vector<std::string> told;
        const auto tell = [&](std::int64_t number, std::string_view text) {
          EXPECT_EQ(number, static_cast<std::int64_t>(told.size()));
          told.emplace_back(text);
        };
        const std::vector<std::string> before = LoadedTexts(path);
        const StreamEditResult result = insert
                                            ? InsertSigsDBRecord(path, at, "new\r\nsig", tell)
                                            : DeleteSigsDBRecord(path, at, before[static_cast<std::size_t>(at)], tell);
        EXPECT_EQ(result.Outcome, StreamEditOutcome::Done);
        EXPECT_EQ(result.Count, count);
        EXPECT_EQ(told, before);
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(ReadSigsDBVersion(path, result.Written), result.Written);
      }
    }
  }
}

TEST(SigsDBStreamEdit, AChangeAcrossTheReadersPiecesOfALargeFileMatchesASave) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  const std::string bytes = LargeCollection() + "\x1a" + std::string(2'500'000, 't');
  WriteBytes(path, bytes);
  const auto count = static_cast<std::int64_t>(LoadedTexts(path).size());
  for (const std::int64_t at : {std::int64_t{0}, count / 3, count / 2 + 1, count - 1, count}) {
    for (const bool insert : {true, false}) {
      if (!insert && at == count) continue;
      SCOPED_TRACE(std::to_string(at) + (insert ? " insert" : " delete"));
      WriteBytes(path, bytes);
      const std::string expected = SavedWithChange(path, insert, at, "new");
      const StreamEditResult result = insert ? InsertSigsDBRecord(path, at, "new") : DeleteSigsDBRecord(path, at);
      ASSERT_EQ(result.Outcome, StreamEditOutcome::Done);
      EXPECT_TRUE(ReadBytes(path) == expected);
    }
  }
}

TEST(SigsDBStreamEdit, WhatCannotBeDoneLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  const std::string bytes = "one\0two\0three\0"s;
  WriteBytes(path, bytes);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  StreamEditResult r = DeleteSigsDBRecord(path, 1, std::string_view("TWO"));
  EXPECT_EQ(r.Outcome, StreamEditOutcome::TextDiffers);
  EXPECT_EQ(r.Found, "two");
  r = DeleteSigsDBRecord(path, 3);
  EXPECT_EQ(r.Outcome, StreamEditOutcome::NoSuchRecord);
  EXPECT_EQ(r.Count, 3);
  r = InsertSigsDBRecord(path, 4, "x");
  EXPECT_EQ(r.Outcome, StreamEditOutcome::NoSuchRecord);
  EXPECT_EQ(r.Count, 3);

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

TEST(SigsDBStreamEdit, AMissingFileIsCreatedByAnInsertAndRefusedByADelete) {
  TempDir dir;
  const std::string path = dir.file("new.sdb");
  EXPECT_EQ(InsertSigsDBRecord(path, 1, "x").Outcome, StreamEditOutcome::NoSuchRecord);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_THROW(DeleteSigsDBRecord(path, 0), IOError);
  EXPECT_EQ(InsertSigsDBRecord(path, 0, "first").Outcome, StreamEditOutcome::Done);
  EXPECT_EQ(ReadBytes(path), "first\0"s);
}

// A sync program renaming its version in while the stream passes the file:
// nothing is written over it, and the change made again on it stands at the
// sig the number named in the file first read, wherever that sig is there.
TEST(SigsDBStreamEdit, AVersionRenamedInMeanwhileIsLeftAndTheChangeIsMadeOnItAtTheSameSig) {
  struct Case {
    bool Insert;
    std::int64_t At;
    std::string Expected;
  };
  for (const Case& c : {Case{true, 2, "theirs\0one\0two\0new\0three\0"s}, Case{false, 1, "theirs\0one\0three\0"s},
                        Case{true, 0, "new\0theirs\0one\0two\0three\0"s}}) {
    TempDir dir;
    const std::string path = dir.file("db.sdb");
    WriteBytes(path, "one\0two\0three\0"s);
    const OnOldRecord renameIn = [&](std::int64_t number, std::string_view) {
      if (number != 0) return;
      WriteBytes(dir.file("engine.tmp"), "theirs\0one\0two\0three\0"s);
      std::filesystem::rename(dir.file("engine.tmp"), path);
    };
    const StreamEditResult first = c.Insert ? InsertSigsDBRecord(path, c.At, "new", renameIn)
                                            : DeleteSigsDBRecord(path, c.At, std::nullopt, renameIn);
    ASSERT_EQ(first.Outcome, StreamEditOutcome::Replaced);
    EXPECT_EQ(ReadBytes(path), "theirs\0one\0two\0three\0"s);
    const StreamEditResult again = c.Insert ? InsertSigsDBRecord(path, c.At, "new", {}, &first.Anchor)
                                            : DeleteSigsDBRecord(path, c.At, std::nullopt, {}, &first.Anchor);
    EXPECT_EQ(again.Outcome, StreamEditOutcome::Done);
    EXPECT_EQ(ReadBytes(path), c.Expected) << "insert " << c.Insert << " at " << c.At;
  }
}

// A file with a second name is rewritten in place through the journal: the
// stream reads the old bytes while the journal takes the new ones.
TEST(SigsDBStreamEdit, AHardLinkedFileIsChangedUnderBothNames) {
  TempDir dir;
  const std::string path = dir.file("db.sdb");
  const std::string bytes = LargeCollection();
  WriteBytes(path, bytes);
  std::filesystem::create_hard_link(path, dir.file("other.sdb"));
  const std::string expected = SavedWithChange(path, true, 5, "new");
  // As every writer does: a rewrite in place shuts readers out, all but the lock's holder.
  const SigsDBLock lock(path);
  ASSERT_EQ(InsertSigsDBRecord(path, 5, "new").Outcome, StreamEditOutcome::Done);
  EXPECT_TRUE(ReadBytes(path) == expected);
  EXPECT_TRUE(ReadBytes(dir.file("other.sdb")) == expected);
}

// In a folder that takes no new file the writer rewrites the file over the
// bytes still to be read; the change is then made on the collection held whole.
// Run by an ordinary user, for whom the folder's bits count.
TEST(SigsDBStreamEdit, AFileInAFolderThatTakesNoNewFileIsChangedWhole) {
  TempDir dir;
  const std::string folder = dir.file("locked");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/db.sdb";
  const std::string bytes = LargeCollection();
  WriteBytes(path, bytes);
  const std::string expected = SavedWithChange(path, true, 3, "new");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  const int done = test::AsNobody([&] {
    try {
      return InsertSigsDBRecord(path, 3, "new").Outcome == StreamEditOutcome::Done ? 0 : 1;
    } catch (...) {
      return 2;
    }
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_EQ(done, 0);
  EXPECT_TRUE(ReadBytes(path) == expected);
}

}  // namespace
}  // namespace tessivo
