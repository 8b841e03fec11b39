// The one-line report of a failed character read or write.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <string>

#include "platform/io_error.h"
#include "store/report_io_error.h"

namespace tessivo {
namespace {

std::string Reported(int code) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  ReportIOError(code, fds[1]);
  ::close(fds[1]);
  std::string out(256, '\0');
  auto n = ::read(fds[0], out.data(), out.size());
  ::close(fds[0]);
  out.resize(static_cast<size_t>(std::max<ssize_t>(n, 0)));
  return out;
}

TEST(ReportIOError, WritesCodeColonMessageAndCrLf) {
  const std::pair<int, const char*> rows[] = {
      {102, "102:File not assigned\r\n"},   {5, "5:unknown, no message\r\n"},     {0, "0:No error occurred\r\n"},
      {100, "100:Disk read error\r\n"},     {101, "101:Disk write error\r\n"},    {103, "103:File not open\r\n"},
      {110, "110:unknown, no message\r\n"}, {111, "111:unknown, no message\r\n"}, {-7, "-7:unknown, no message\r\n"},
  };
  for (const auto& [code, line] : rows) EXPECT_EQ(Reported(code), line) << code;
}

TEST(ReportIOError, UnwritableOutputRaises103) {
  int fd = ::open("/dev/null", O_RDONLY);
  try {
    ReportIOError(2, fd);
    ADD_FAILURE() << "writing to a read-only descriptor must raise";
  } catch (const IOError& e) {
    EXPECT_EQ(e.code(), 103);
  }
  ::close(fd);
}

// The code the user sees comes from errno and the step; errno and the step
// are kept beside it, so that EIO (whose number is the code of "access
// denied") and an errno passed through are never taken for one another.
TEST(IOError, KeepsErrnoAndTheFailedStepApartFromTheCode) {
  struct Row {
    IOStep Step;
    int Err;
    int Code;
  };
  const Row rows[] = {
      {IOStep::Read, EIO, iocode::ReadFault},
      {IOStep::Write, EIO, iocode::WriteFault},
      {IOStep::Sync, EIO, iocode::WriteFault},
      {IOStep::Open, EACCES, iocode::AccessDenied},
      {IOStep::Open, ENOENT, iocode::FileNotFound},
      {IOStep::Write, ENOSPC, iocode::DiskFull},
      {IOStep::Open, ENXIO, ENXIO},
  };
  for (const Row& row : rows) {
    const IOError e(row.Step, row.Err, "/x");
    EXPECT_EQ(e.code(), row.Code) << "step " << static_cast<int>(row.Step) << ", errno " << row.Err;
    EXPECT_EQ(e.systemError(), row.Err);
    EXPECT_EQ(e.step(), row.Step);
    EXPECT_EQ(e.what(), IOErrorText(row.Code));
    EXPECT_EQ(e.path(), "/x");
  }
  const IOError own(iocode::FileTooLarge, "/y");
  EXPECT_EQ(own.systemError(), 0) << "no system call failed";
  EXPECT_EQ(own.step(), IOStep::Unknown);
}

TEST(IOErrorText, NamesTheCodesTheProgramKnows) {
  EXPECT_EQ(IOErrorText(2), "File not found");
  EXPECT_EQ(IOErrorText(3), "Invalid filename");
  EXPECT_EQ(IOErrorText(4), "Too many open files");
  EXPECT_EQ(IOErrorText(5), "File access denied");
  EXPECT_EQ(IOErrorText(100), "Read beyond end of file");
  EXPECT_EQ(IOErrorText(101), "Disk full");
  EXPECT_EQ(IOErrorText(106), "Invalid numeric input");
  EXPECT_EQ(IOErrorText(42), "I/O error 42");
}

}  // namespace
}  // namespace tessivo
