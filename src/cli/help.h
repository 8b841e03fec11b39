#pragma once
// The texts of --help, laid out from the table of commands and options.

#include <string>

#include "cli/commands.h"

namespace tessivo::cli {

// What "tessivo-cli --help" prints: the usage, every command, the options before the command.
std::string OverallHelp();
// What "tessivo-cli COMMAND --help" prints: its usage line, what it does, its options.
std::string CommandHelp(const Subcommand& command);

}  // namespace tessivo::cli
