#pragma once
// The lock that keeps readers of a file out of a rewrite in place: readers
// hold it shared while they read, a rewrite holds it exclusive while the
// file's bytes are mixed. It is an open-file-description lock on the file
// itself, so every name and hard link of the file meets it, threads of one
// process meet each other's, and it never touches the writers' lock of the
// collection (a whole-file flock).

#include <chrono>

namespace tessivo {

enum class RangeLockKind { Shared, Exclusive };

// How long either side waits for the other: far longer than a rewrite of any
// collection takes, short enough that a stuck holder is reported.
inline constexpr std::chrono::milliseconds kRangeLockWait{20000};

// Takes the lock on the open file fd (opened to read for Shared, to write for
// Exclusive), waiting up to wait. False when the other side held it all the
// wait; true also where the file system has no such locks (nothing to wait on).
bool TakeRangeLock(int fd, RangeLockKind kind, std::chrono::milliseconds wait = kRangeLockWait);

// Lets the lock go (closing the descriptor does too).
void DropRangeLock(int fd);

}  // namespace tessivo
