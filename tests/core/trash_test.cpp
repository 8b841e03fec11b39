// Moving a merged conflict copy to the desktop's trash, in a data folder of
// the test's own.

#include "platform/trash.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/io_error.h"
#include "temp_dir.h"

namespace tessivo::test {
namespace {

// The test moves two files of the same name to the trash one after the other and checks the moved
// bytes, the info file beside them and the name the second one gets. XDG_DATA_HOME points into the
// temporary folder first, so the user's own trash is not touched.
TEST(Trash, MovesTheFileWithItsOriginAndNeverOverAnother) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
  const std::string name = "sigs (laptop's conflicted copy 2026-12-15).sdb";
  const std::string trash = dir.file("data") + "/Trash";
  // Only the source folder is made here; MoveToTrash has to create the trash folders itself.
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("sync")));
  const std::string original = dir.file("sync/" + name);

  WriteBytes(original, "first");
  EXPECT_EQ(MoveToTrash(original), trash + "/files/" + name);
  EXPECT_FALSE(Exists(original));
  EXPECT_EQ(ReadBytes(trash + "/files/" + name), "first");
  const std::string info = ReadBytes(trash + "/info/" + name + ".trashinfo");
  // The path is percent-encoded, a space as %20 and the apostrophe as %27. The comparison stops
  // before the date, which changes with each run.
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + dir.file("sync") +
                               "/sigs%20%28laptop%27s%20conflicted%20copy%202026-12-15%29.sdb\nDeletionDate="))
      << info;

  WriteBytes(original, "second");
  const std::string numbered = "sigs (laptop's conflicted copy 2026-12-15).2.sdb";
  EXPECT_EQ(MoveToTrash(original), trash + "/files/" + numbered);
  EXPECT_EQ(ReadBytes(trash + "/files/" + name), "first");
  EXPECT_EQ(ReadBytes(trash + "/files/" + numbered), "second");
  EXPECT_TRUE(Exists(trash + "/info/" + numbered + ".trashinfo"));

  EXPECT_THROW(MoveToTrash(original), IOError);  // gone already
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tessivo::test
