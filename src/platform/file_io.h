#pragma once
// The whole file layer in one include, for a caller that uses several of its
// parts; each part has its own header, and a caller that needs one includes
// that one:
//   platform/file_open.h      how a file is opened (never waiting; to read, only the kinds a reader can use)
//   platform/file_read.h      reading a file or standard input, whole or in chunks
//   platform/fd_io.h          reads and writes on a descriptor, retried after a signal
//   platform/atomic_write.h   the one checked way every file is written
//   platform/link_policy.h    which symlinks are followed
//   platform/byte_buffer.h    memory a large file is read into
//   platform/byte_sink.h      the bytes of a streamed write
//   platform/end_of_data.h    a file's data ends at its first byte 26
//   platform/file_paths.h     a path's folder and name, and its canonical form
// The record index and its key in the cache folder are opened by the index
// itself: a file there that cannot be used is made anew, never an error.

#include "platform/atomic_write.h"
#include "platform/byte_buffer.h"
#include "platform/byte_sink.h"
#include "platform/end_of_data.h"
#include "platform/fd_io.h"
#include "platform/file_open.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/link_policy.h"
