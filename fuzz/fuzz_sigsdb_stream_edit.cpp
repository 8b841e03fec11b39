// A change streamed through any file gives the bytes a save of the changed
// list gives, and tells the records a load of the file finds.
//
// The first byte chooses insert (even) or delete (odd), the next two the
// record number; the rest is the file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "store/sig_list.h"
#include "store/sigsdb_load_save.h"
#include "store/sigsdb_stream_edit.h"

namespace {

// The process id in the name keeps fuzz processes running side by side from writing over one
// another's file; within one process the same file serves run after run.
const std::string& FilePath() {
  static const std::string path = "/tmp/fuzz-sdb-stream-edit-" + std::to_string(::getpid()) + ".sdb";
  return path;
}

// Truncating matters because the file is reused: after a longer input, its tail would otherwise
// stay behind the new bytes.
void Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivo;
  if (size < 3) return 0;
  const bool insert = data[0] % 2 == 0;
  // Low byte first, counted from 0: bytes 2 and 1 give 2 + 256 = 258, and the largest number is
  // 65535.
  const std::int64_t at = data[1] | (data[2] << 8);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::string& path = FilePath();

  // The load has to come before the streamed edit further down, which changes this same file.
  Write(path, bytes);
  SigList list;
  list.SDBFile = path;
  LoadSigs(list);
  std::vector<std::string_view> loaded;
  for (const TSigRecord* r = list.FirstSig.get(); r != nullptr; r = r->Next.get()) loaded.push_back(r->Text);
  const auto count = static_cast<std::int64_t>(loaded.size());
  // An insert may also go behind the last record, a delete needs a record in place. With three
  // records, 3 is a valid place to insert but not to delete; in an empty file the one valid edit
  // is an insert at 0.
  const bool possible = insert ? at <= count : at < count;
  std::string expected;
  if (possible) {
    TSigRecord* r = list.FirstSig.get();
    for (std::int64_t i = 0; i < at && r != nullptr; ++i) r = r->Next.get();
    if (!insert) {
      list.CurrentSig = r;
      DeleteCurrent(list);
    } else if (at == 0) {
      InsertAfterRecord(list, nullptr, "new");
    } else {
      // r is the record that now holds the place, so the new one goes behind its predecessor: at 2
      // in A B C, r is C and the result is A B new C. At the end of the list the walk leaves r
      // null, and the last record takes the predecessor's part.
      list.CurrentSig = r != nullptr ? r->Prev : LastSig(list);
      InsertAfterCurrent(list, "new");
    }
    expected = SerializeSigs(list);
  }

  std::vector<std::string> told;
  const auto tell = [&told](std::int64_t, std::string_view text) { told.emplace_back(text); };
  const StreamEditResult result =
      insert ? InsertSigsDBRecord(path, at, "new", tell) : DeleteSigsDBRecord(path, at, {}, tell);
  // Count and the told records describe the file before the change, and are checked for an
  // impossible edit too.
  if (result.Outcome != (possible ? StreamEditOutcome::Done : StreamEditOutcome::NoSuchRecord)) std::abort();
  if (result.Count != count || told.size() != loaded.size()) std::abort();
  for (std::size_t i = 0; i < told.size(); ++i) {
    if (told[i] != loaded[i]) std::abort();
  }
  // A refused edit must leave the input's bytes exactly as they were, even where a save of the
  // loaded list would have written them differently.
  if (Read(path) != (possible ? expected : std::string(bytes))) std::abort();
  return 0;
}
