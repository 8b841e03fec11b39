// tessivo-cli: the sigs of the Tessivo window for scripts and mail
// programs, on the same core: the same SigsDB file, settings, framing and pick.

#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/help.h"
#include "platform/io_error.h"
#include "store/change_recording.h"

namespace tessivo::cli {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

const Subcommand* FindCommandNamed(const std::string& name) {
  for (const Subcommand& c : AllCommands()) {
    if (name == c.Name) return &c;
  }
  return nullptr;
}

// Settings from the INI file: the default one may be missing, a named one must be there.
void LoadSessionSettings(Session& session, const std::optional<std::string>& ini,
                         const std::optional<std::string>& db) {
  const std::string path = ini ? *ini : DefaultIniPath();
  if (ini && ::access(path.c_str(), R_OK) != 0) throw IOError(IOCodeFromErrno(errno), path);
  session.IniPath = path;
  LoadSettings(session.Settings, path);
  if (db) session.Settings.SigsDBFile = *db;
}

int Run(std::vector<std::string> words) {
  RecordChangesOfCollections(true);
  Args args(std::move(words));
  const std::optional<std::string> ini = args.Option("--ini");
  const std::optional<std::string> db = args.Option("--db");
  Session session;
  session.Crlf = args.Flag("--crlf");
  const bool version = args.Flag("--version");
  const bool help = args.Flag("--help");
  std::vector<std::string> rest = args.Remaining();
  if (version) {
    session.Write("tessivo-cli " TESSIVO_VERSION "\n");
    session.Flush();
    return 0;
  }
  if (rest.empty() || rest.front() == "--") {
    if (!help) throw UsageError("missing the command");
    session.Write(OverallHelp());
    session.Flush();
    return 0;
  }
  if (LooksLikeOption(rest.front())) throw UsageError("unknown option " + rest.front());
  const Subcommand* command = FindCommandNamed(rest.front());
  if (command == nullptr) throw UsageError("unknown command \"" + rest.front() + "\"");
  if (help) {
    session.Write(CommandHelp(*command));
    session.Flush();
    return 0;
  }
  rest.erase(rest.begin());
  LoadSessionSettings(session, ini, db);
  Args commandArgs(std::move(rest));
  try {
    command->Run(session, commandArgs);
  } catch (...) {
    session.Flush();  // what was done before the failure, as import tells it
    throw;
  }
  session.Flush();
  return 0;
}

}  // namespace
}  // namespace tessivo::cli

int main(int argc, char** argv) {
  using namespace tessivo;
  using namespace tessivo::cli;
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    Complain(std::string(e.what()) + " (see tessivo-cli --help)");
    return kBadUsage;
  } catch (const IOError& e) {
    Complain(FileAndReason(e));
  } catch (const std::bad_alloc&) {
    Complain("not enough memory");
  } catch (const std::exception& e) {
    Complain(e.what());
  }
  return kFailed;
}
