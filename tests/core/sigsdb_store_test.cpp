// Reading and writing the SigsDB file: the byte rules, the placeholder, round trips.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "temp_dir.h"

namespace tessivo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using namespace std::string_literals;

// Checks the loader and the writer of the SigsDB file against exact bytes. Most tests write a
// temporary file, load it into a SigList, change the list through the current record, save, and
// compare either the file's bytes or the texts of a fresh load. The tables hold the rules for
// record ends, the 1201-byte limit and Ctrl-Z, while the single tests cover round trips, ownership
// of texts, failed loads and freeing. SDBFile has to be set before a load or save, and a save is
// accepted only after a load that read the file whole.
std::vector<std::string> Texts(const SigList& list) {
  std::vector<std::string> texts;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) texts.emplace_back(r->Text);
  return texts;
}

// Checks the links agree both ways and that SigCount counts the chain.
void ExpectConsistent(const SigList& list) {
  // Starts as null, so the first record must have no predecessor; an empty list passes with a
  // count of 0.
  const TSigRecord* prev = nullptr;
  int count = 0;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get(), ++count) {
    EXPECT_EQ(r->Prev, prev);
    prev = r;
  }
  EXPECT_EQ(list.SigCount, count);
}

struct LoadCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Records;
};

class LoadSigsTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSigsTable, ReadsRecordsByTheByteRules) {
  TempDir dir;
  const std::string path = dir.file("sigs.sdb");
  WriteBytes(path, GetParam().Bytes);
  SigList list;
  list.SDBFile = path;
  LoadSigs(list);
  EXPECT_EQ(Texts(list), GetParam().Records);
  ExpectConsistent(list);
  // The placeholder hangs on CurrentSig alone. With FirstSig null, walks over the chain never meet
  // it, and SigCount stays 0.
  if (GetParam().Records.empty()) {
    ASSERT_NE(list.CurrentSig, nullptr);
    EXPECT_EQ(list.FirstSig, nullptr);
    EXPECT_EQ(list.CurrentSig->Text, "No sigs");
    EXPECT_EQ(list.CurrentSig->Next, nullptr);
  } else {
    EXPECT_EQ(list.CurrentSig, LastSig(list)) << "the last record loaded is current";
  }
}

// A record ends at a NUL, at 1201 bytes, at a Ctrl-Z or at the end of the file. The cut at 1201
// consumes no NUL: 3000 bytes split into 1201 + 1201 + 598 and the NUL closes the last piece, but
// after exactly 1201 bytes the NUL is still unread and ends a further, empty record. Line breaks
// and high bytes are plain text.
INSTANTIATE_TEST_SUITE_P(
    ByteTable, LoadSigsTable,
    ::testing::Values(LoadCase{"two", "A\0B\r\nC\0"s, {"A", "B\r\nC"}}, LoadCase{"lastWithoutNul", "A\0B"s, {"A", "B"}},
                      LoadCase{"twoEmpty", "\0\0"s, {"", ""}},
                      LoadCase{"ctrlZEnds",
                               "A\0\x1a"
                               "B\0"s,
                               {"A"}},
                      LoadCase{"threeThousand",
                               std::string(3000, 'A') + '\0',
                               {std::string(1201, 'A'), std::string(1201, 'A'), std::string(598, 'A')}},
                      LoadCase{"empty", "", {}},
                      LoadCase{"ctrlZFirst",
                               "\x1a"
                               "A\0"s,
                               {}},
                      LoadCase{"exact1201ThenNul", std::string(1201, 'x') + '\0', {std::string(1201, 'x'), ""}},
                      LoadCase{
                          "shortLastAfterLong", std::string(900, 'L') + '\0' + "ab", {std::string(900, 'L'), "ab"}},
                      LoadCase{"lineBreaksKept", "a\rb\nc\r\n\0"s, {"a\rb\nc\r\n"}},
                      LoadCase{"highBytesKept", "caf\xe9\0\xc3\xa9t\xc3\xa9\0"s, {"caf\xe9", "\xc3\xa9t\xc3\xa9"}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(SaveSigs, RoundTripsEveryTextIncluding1201Characters) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, "");
  LoadSigs(list);
  const std::vector<std::string> texts = {"one\r\ntwo", "", std::string(1201, 'q'), "lone\rcr\nlf",
                                          std::string(1200, 'z')};
  // Each insert makes the new record current, so the next one lands behind it and the texts keep
  // their order.
  for (const auto& t : texts) InsertAfterCurrent(list, t);
  SaveSigs(list);

  const std::string bytes = ReadBytes(*list.SDBFile);
  // The text of 1201 characters gets no NUL, since the reader cuts there by itself and would take
  // a NUL for an extra empty record. The one of 1200 needs its NUL, and the empty text is stored
  // as a lone NUL.
  EXPECT_EQ(bytes, "one\r\ntwo\0\0"s + std::string(1201, 'q') + "lone\rcr\nlf\0"s + std::string(1200, 'z') + '\0');

  // A second list is loaded so that the texts can only come from the file.
  SigList again;
  again.SDBFile = list.SDBFile;
  LoadSigs(again);
  EXPECT_EQ(Texts(again), texts);
}

TEST(SaveSigs, EmptyListGivesEmptyFileThatLoadsAsPlaceholder) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, "old content\0"s);
  LoadSigs(list);
  // The load left its only record current, so this empties the list.
  DeleteCurrent(list);
  SaveSigs(list);
  EXPECT_EQ(ReadBytes(*list.SDBFile), "");
  LoadSigs(list);
  ASSERT_NE(list.CurrentSig, nullptr);
  EXPECT_EQ(list.CurrentSig->Text, "No sigs");
  EXPECT_EQ(list.SigCount, 0);
}

struct WrittenCase {
  const char* Name;
  std::string Text;
  std::string Stored;
};

class WriterTable : public ::testing::TestWithParam<WrittenCase> {};

// Neither a NUL nor a Ctrl-Z inside a text may end the records at the next load.
TEST_P(WriterTable, StoresNoByteThatWouldEndTheRecords) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, "first\0"s);
  LoadSigs(list);
  InsertAfterCurrent(list, GetParam().Text);
  InsertAfterCurrent(list, "after");
  SaveSigs(list);
  EXPECT_EQ(ReadBytes(*list.SDBFile), "first\0"s + GetParam().Stored + "after\0"s);
  // Loading into a list that still holds three records replaces them; adding to them would give 6.
  LoadSigs(list);
  EXPECT_EQ(list.SigCount, 3) << "every record is there again";
}

// Dropped bytes don't count towards the limit: 600 a's, a Ctrl-Z and 700 b's are stored as 600 +
// 601 = 1201 bytes, so the last 99 b's are lost and no NUL follows. A text of nothing but Ctrl-Z
// still becomes an empty record, which keeps the count at 3.
INSTANTIATE_TEST_SUITE_P(Bytes, WriterTable,
                         ::testing::Values(WrittenCase{"ctrlZDropped",
                                                       "pasted\x1a"
                                                       "text",
                                                       "pastedtext\0"s},
                                           WrittenCase{"onlyCtrlZ", "\x1a\x1a", "\0"s},
                                           WrittenCase{"cutAtNul", "kept\0gone\x1a"s, "kept\0"s},
                                           WrittenCase{"ctrlZNotCounted",
                                                       std::string(600, 'a') + '\x1a' + std::string(700, 'b'),
                                                       std::string(600, 'a') + std::string(601, 'b')}),
                         [](const auto& row) { return std::string(row.param.Name); });

struct TailCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Records;
  std::string AfterAdd;  // the file once "new" is added after the last record
};

class EndMarkTable : public ::testing::TestWithParam<TailCase> {};

TEST_P(EndMarkTable, BytesFromTheCtrlZOnSurviveASave) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, GetParam().Bytes);
  LoadSigs(list);
  EXPECT_EQ(Texts(list), GetParam().Records);
  // True even for the row "alone", where the Ctrl-Z is the last byte: the mark itself counts as
  // data to keep.
  EXPECT_TRUE(HasDataAfterEndMark(list));
  InsertAfterCurrent(list, "new");
  SaveSigs(list);
  EXPECT_EQ(ReadBytes(*list.SDBFile), GetParam().AfterAdd);
}

// The kept bytes start with the Ctrl-Z itself, and new records go in front of it. In "inARecord"
// the Ctrl-Z closes "b", which gains a NUL when saved. In "first" no record precedes the mark, so
// the insert fills the placeholder.
INSTANTIATE_TEST_SUITE_P(Files, EndMarkTable,
                         ::testing::Values(TailCase{"afterRecords",
                                                    "a\0b\0\x1a"
                                                    "c\0d\0"s,
                                                    {"a", "b"},
                                                    "a\0b\0new\0\x1a"
                                                    "c\0d\0"s},
                                           TailCase{"first",
                                                    "\x1a"
                                                    "hidden\0"s,
                                                    {},
                                                    "new\0\x1a"
                                                    "hidden\0"s},
                                           TailCase{"inARecord",
                                                    "a\0b\x1a"
                                                    "c\0"s,
                                                    {"a", "b"},
                                                    "a\0b\0new\0\x1a"
                                                    "c\0"s},
                                           TailCase{"alone", "a\0\x1a"s, {"a"}, "a\0new\0\x1a"s}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(LoadSigs, AFileWithoutCtrlZHasNoDataAfterTheEndMarkAndAReloadForgetsIt) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile,
             "a\0\x1a"
             "b"s);
  LoadSigs(list);
  EXPECT_TRUE(HasDataAfterEndMark(list));
  list.SDBFile = dir.file("other.sdb");
  WriteBytes(*list.SDBFile, "c\0"s);
  // Frees the records of the first file but leaves SDBFile, which the next load needs.
  FreeSigs(list);
  LoadSigs(list);
  EXPECT_FALSE(HasDataAfterEndMark(list));
  SaveSigs(list);
  EXPECT_EQ(ReadBytes(*list.SDBFile), "c\0"s) << "nothing of the first file reaches the second";
}

TEST(InsertAfterCurrent, AnAddedTextOwnsItsBytes) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("db.sdb");
  WriteBytes(*list.SDBFile, "loaded\0"s);
  LoadSigs(list);
  std::string typed = "typed";
  const TSigRecord* added = InsertAfterCurrent(list, typed);
  // Same length as before, so the characters are overwritten in the buffer the string already has;
  // a record that merely pointed there would now read "XXXXX".
  typed.assign("XXXXX");
  EXPECT_EQ(added->Text, "typed");
  EXPECT_NE(added->Text.data(), typed.data());
}

TEST(LoadSigs, FailuresRaiseTheirCodeAndLeaveAConsistentList) {
  TempDir dir;
  SigList list;
  // No SDBFile is set yet, which has its own code, 102. The inner handler checks the code and
  // rethrows, so that the outer macro can check the type.
  EXPECT_THROW(
      {
        try {
          LoadSigs(list);
        } catch (const IOError& e) {
          EXPECT_EQ(e.code(), 102);
          throw;
        }
      },
      IOError);

  list.SDBFile = dir.file("missing.sdb");
  try {
    LoadSigs(list);
    FAIL() << "a missing file must raise";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), 2);
    EXPECT_STREQ(e.what(), "File not found");
  }
  // Unlike an empty file, a failed load leaves no placeholder, so CurrentSig can be null and
  // callers can't count on a current record.
  EXPECT_EQ(list.FirstSig, nullptr);
  EXPECT_EQ(list.CurrentSig, nullptr) << "no record and no placeholder after a failed open";
  EXPECT_EQ(list.SigCount, 0);

  list.SDBFile = dir.path();  // a folder: opens, but cannot be read
  EXPECT_THROW(LoadSigs(list), IOError);
  EXPECT_EQ(list.CurrentSig, nullptr);
}

TEST(SaveSigs, RefusesToWriteOverADatabaseThatWasNotReadWhole) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("empty.sdb");
  WriteBytes(*list.SDBFile, "");
  LoadSigs(list);  // the placeholder is current

  const std::string unreadable = dir.file("unreadable.sdb");
  std::filesystem::create_directory(unreadable);  // opens, but cannot be read
  list.SDBFile = unreadable;
  // The path was switched after a whole load of another file; that earlier success must not permit
  // a save to this one.
  EXPECT_THROW(LoadSigs(list), IOError);
  // The insert itself isn't refused after the failed load. The save has to stop it, or this one
  // record would stand for everything in the file.
  InsertAfterCurrent(list, "would replace the whole collection");
  EXPECT_THROW(SaveSigs(list), AppError);
  EXPECT_TRUE(std::filesystem::is_directory(unreadable));

  list.SDBFile = dir.file("empty.sdb");
  // A load that reads its file whole lifts the refusal, so the same list can be saved again.
  LoadSigs(list);
  InsertAfterCurrent(list, "after a whole load");
  EXPECT_NO_THROW(SaveSigs(list));
}

TEST(FreeSigs, ReleasesHugeListsWithoutRecursionAndDropsTheCurrentReference) {
  TempDir dir;
  SigList list;
  list.SDBFile = dir.file("big.sdb");
  std::string bytes;
  // Each record owns the next one, so plain destruction of the first would nest one destructor
  // call per record; 300000 levels could exhaust the stack.
  for (int i = 0; i < 300000; ++i) bytes += "s\0"s;
  WriteBytes(*list.SDBFile, bytes);
  LoadSigs(list);
  EXPECT_EQ(list.SigCount, 300000);
  FreeSigs(list);
  EXPECT_EQ(list.FirstSig, nullptr);
  // CurrentSig doesn't own its record, so it has to be reset or it would point into freed memory.
  EXPECT_EQ(list.CurrentSig, nullptr);
}

}  // namespace
}  // namespace tessivo
