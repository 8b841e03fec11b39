#pragma once
// A rename or a new file is only durable once the folder that holds it is on disk.

#include <string>

namespace tessivo {

// Syncs the folder that holds path. A folder the user may write but not read
// cannot be opened for that and is passed over; any other failure throws
// IOError (step sync).
void SyncFolder(const std::string& path);

}  // namespace tessivo
