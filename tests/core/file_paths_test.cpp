// Taking a path apart, in the one place every file of the program does it.

#include "platform/file_paths.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(FilePaths, SplitsAPathIntoItsFolderAndItsName) {
  struct Row {
    const char* path;
    const char* folder;
    const char* name;
    const char* sibling;  // the path of "other" beside it
  };
  const Row rows[] = {
      {"sigs.sdb", ".", "sigs.sdb", "other"},   {"a/sigs.sdb", "a", "sigs.sdb", "a/other"},
      {"/sigs.sdb", "/", "sigs.sdb", "/other"}, {"/home/u/sigs.sdb", "/home/u", "sigs.sdb", "/home/u/other"},
      {"../x/y", "../x", "y", "../x/other"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FolderOf(row.path), row.folder) << row.path;
    EXPECT_EQ(FileNameOf(row.path), row.name) << row.path;
    EXPECT_EQ(SiblingPath(row.path, "other"), row.sibling) << row.path;
  }
}

}  // namespace
}  // namespace tessivo
