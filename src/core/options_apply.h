#pragma once
// What OK in the Options dialog does, apart from the window: takes the
// controls' values into the settings, saves them, makes sure the SigsDB file
// exists and reloads the list when its file was created or another one chosen.

#include <string>

#include "core/shared_state.h"

namespace tessivo {

// The Options dialog's controls as OK reads them.
struct OptionControls {
  std::string SigsDBPath;  // SigsDBEdit
  std::string ActivePath;  // ActEdit, also while it is disabled
  bool UseEmInf = false;   // UseEmInfFile checked
  bool ToFile = false;     // ToFile checked
  bool SigID = false;      // SigID checked
};

// Sets SigsDBFile from its box; when that is empty returns false and changes
// nothing else (the caller warns). Otherwise takes the active path and the
// three flags and returns true.
bool TakeOptionControls(Settings& settings, const OptionControls& controls);

enum class SigsDBFileState { Missing, Empty, HoldsData };

// Looks at the file without changing it. Throws IOError when it exists but
// cannot be opened or read (a folder, no permission).
SigsDBFileState LookAtSigsDBFile(const std::string& path);

// OK after the dialog has closed, in two steps, so that the window waits
// for the first with Cancel and for the second, a load, without.
//
// First saves the settings (AppError "Unable to write to Tessivo.ini" ends it
// there), binds SDBFile to SigsDBFile and creates a missing or empty SigsDB
// file as an empty one (under the file's lock, waiting no longer than
// state.LockStop allows). Returns whether it created the file. Throws IOError
// when the file cannot be looked at or created, and AppError telling that the
// settings were saved when another writer kept the file's lock or the wait
// for it was stopped.
bool SaveOptionsAndMakeReady(SharedState& state);

// Then loads the list whole (and shows its first sig) when loadWhole is true
// (the file was created or another one chosen); otherwise loads it again,
// keeping the shown sig, when another writer changed it. Returns whether the
// list was loaded. Throws IOError when the file cannot be read.
bool LoadChosenSigsDB(SharedState& state, bool loadWhole);

}  // namespace tessivo
