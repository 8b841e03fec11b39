#pragma once
// The commands of tessivo-cli and their options, each with the words --help
// gives it: the one place a command or an option is added (see
// ARCHITECTURE.md, "Adding a command or an option").

#include <cstddef>
#include <span>
#include <string>

#include "cli/cli_args.h"
#include "cli/session.h"
#include "store/fortune_import.h"

namespace tessivo::cli {

// How an option stands in the usage line: in brackets of its own, as the
// other choice in the brackets of the option before it ("[--dashes |
// --no-dashes]"), or inside them, as a refinement of it ("[--match TEXT
// [--case-sensitive]]").
enum class InUsage { Alone, OrPrevious, WithPrevious };

struct OptionWords {
  const char* Name;   // "--max-lines"
  const char* Value;  // the word for its value, "N", or nullptr for a flag
  const char* Words;  // what --help says of it, wrapped when printed
  cli::InUsage InUsage = cli::InUsage::Alone;
};

struct Subcommand {
  const char* Name;
  const char* Operands = "";  // the words after the name in the usage line: "N", "[TEXT]"
  const char* Summary;        // its line of the overall help
  const char* About;          // what "COMMAND --help" says between the usage line and the options
  std::span<const OptionWords> Options = {};
  void (*Run)(Session& session, Args& args);
};

std::span<const Subcommand> AllCommands();
// The options that stand before the command: --ini, --db, ...
std::span<const OptionWords> GlobalOptions();

void ListCommand(Session& session, Args& args);
void CountCommand(Session& session, Args& args);
void ShowCommand(Session& session, Args& args);
void FindCommand(Session& session, Args& args);
void RandomCommand(Session& session, Args& args);
void ChooseCommand(Session& session, Args& args);
void AddCommand(Session& session, Args& args);
void DeleteCommand(Session& session, Args& args);
void ImportCommand(Session& session, Args& args);
void ExportCommand(Session& session, Args& args);
void ConflictsCommand(Session& session, Args& args);
void MergeCommand(Session& session, Args& args);

}  // namespace tessivo::cli
