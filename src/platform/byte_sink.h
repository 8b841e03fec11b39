#pragma once
// Takes the bytes of a streamed write and hands them to the file in large
// checked writes, so a writer never builds the whole file in memory first.
// Every few MiB written, the system is asked to start putting them on disk,
// so that the writer's fsync at the end waits for little more than the last
// few: the disk works while the writer still produces.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessivo {

class ByteSink {
 public:
  // Without a file (fd -1) the sink only counts the bytes.
  ByteSink(int fd, const std::string& path);
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  void append(std::string_view bytes);
  void push_back(char c) { append(std::string_view(&c, 1)); }
  // Writes whatever is still held; throws IOError as a failed write does.
  void Drain();
  std::uint64_t written() const { return written_; }

 private:
  void StartWritebackWhenDue();

  int fd_;
  const std::string& path_;
  std::unique_ptr<char[]> held_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
  std::uint64_t sentToDisk_ = 0;  // written_ when writeback was last started
};

// Writes the bytes of a file into the sink it is given, the same bytes each
// time it is called.
using ProduceBytes = std::function<void(ByteSink&)>;

// Produces the bytes into the open file, every write checked.
void WriteProduced(int fd, const ProduceBytes& produce, const std::string& path);

}  // namespace tessivo
