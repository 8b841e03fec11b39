#pragma once
// The commands of tessivo-cli, each with its help text.

#include <cstddef>
#include <span>
#include <string>

#include "cli/cli_args.h"
#include "cli/session.h"
#include "store/fortune_import.h"

namespace tessivo::cli {

struct Subcommand {
  const char* name;
  const char* synopsis;  // the line of the overall help
  const char* help;      // what "COMMAND --help" prints
  void (*run)(Session& session, Args& args);
};

std::span<const Subcommand> AllCommands();

// Why a text cannot become a sig, as the end of a sentence about it.
std::string RefusalText(SigRefusal why, std::size_t length);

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
