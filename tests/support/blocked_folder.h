#pragma once
// Makes every write into a folder fail while it lives, also for root (for
// whom permission bits deny nothing): the folder is moved aside and a plain
// file takes its name. The folder comes back, untouched, at the end.

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace tessivo::test {

class BlockedFolder {
 public:
  explicit BlockedFolder(std::string folder) : folder_(std::move(folder)), aside_(folder_ + ".aside") {
    std::filesystem::rename(folder_, aside_);
    WriteBytes(folder_, "");
  }
  BlockedFolder(const BlockedFolder&) = delete;
  BlockedFolder& operator=(const BlockedFolder&) = delete;
  ~BlockedFolder() {
    std::filesystem::remove(folder_);
    std::filesystem::rename(aside_, folder_);
  }

 private:
  std::string folder_;
  std::string aside_;
};

}  // namespace tessivo::test
