// Taking a path apart, in the one place every file of the program does it.

#include "platform/file_paths.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(FilePaths, SplitsAPathIntoItsFolderAndItsName) {
  struct Row {
    const char* Path;
    const char* Folder;
    const char* Name;
    const char* Sibling;  // the path of "other" beside it
  };
  const Row rows[] = {
      {"sigs.sdb", ".", "sigs.sdb", "other"},   {"a/sigs.sdb", "a", "sigs.sdb", "a/other"},
      {"/sigs.sdb", "/", "sigs.sdb", "/other"}, {"/home/u/sigs.sdb", "/home/u", "sigs.sdb", "/home/u/other"},
      {"../x/y", "../x", "y", "../x/other"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FolderOf(row.Path), row.Folder) << row.Path;
    EXPECT_EQ(FileNameOf(row.Path), row.Name) << row.Path;
    EXPECT_EQ(SiblingPath(row.Path, "other"), row.Sibling) << row.Path;
  }
}

}  // namespace
}  // namespace tessivo
