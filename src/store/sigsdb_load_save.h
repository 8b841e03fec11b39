#pragma once
// The sig list and its SigsDB file: loading the list from the file and saving it
// back, the records streamed between the two.

#include <cstdint>
#include <functional>
#include <string>

#include "store/sig_list.h"
#include "store/sigsdb_version.h"

namespace tessivo {

// Told the code of a failed read that cut the first record short.
using ReadFailureReport = std::function<void(std::int32_t code)>;

// Replaces the (empty) list by the records of SDBFile. Throws IOError when the
// file cannot be opened or read; the list then holds the records completed
// before the failure and CurrentSig names the last of them (or nothing). A read
// that fails inside the first record keeps what was read of it and tells
// report (if given) before the IOError is thrown.
void LoadSigs(SigList& list, const ReadFailureReport& report = {});

// Rewrites SDBFile from the list, atomically, only over the file the list was
// read from (ReadFrom; none: only where there is no file), else the IOError
// ReplacedMeanwhile with nothing written (while changes are recorded,
// with the list's changes recorded in this machine's log first and the other
// machines' changes since brought in: store/change_recording.h), the records streamed into the
// file and DataAfterEndMark after them, and returns the version written: the
// file's stamps and the hash of the bytes streamed, so nobody reads the file
// back to learn it. Throws IOError (102 when no file is bound); on failure the
// file keeps its previous bytes and the list is unchanged (after the IOError
// NotYetOnDisk the new bytes are in place: ReadSigsDBVersion tells their
// version). Throws AppError, writing nothing, after a load that stopped part way.
SigsDBVersion SaveSigs(SigList& list);

// The bytes SaveSigs writes for the list.
std::string SerializeSigs(const SigList& list);

// Whether the loaded file holds bytes after a Ctrl-Z; the user is told once,
// at the load, in the words of EndMarkNotice.
bool HasDataAfterEndMark(const SigList& list);
std::string EndMarkNotice(const std::string& sigsDBFile);

}  // namespace tessivo
