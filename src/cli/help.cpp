#include "cli/help.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tessivo::cli {
namespace {

constexpr std::size_t kUsageWidth = 92;  // a usage line longer than this goes on below

std::string NameAndValue(const OptionWords& option) {
  return option.Value ? std::string(option.Name) + " " + option.Value : option.Name;
}

// "[--write] [--dashes | --no-dashes] [--match TEXT [--case-sensitive]]", as
// separate pieces so that the usage line may break between them.
std::vector<std::string> UsagePieces(std::span<const OptionWords> options) {
  std::vector<std::string> pieces;
  for (const OptionWords& option : options) {
    const std::string word = NameAndValue(option);
    if (option.InUsage == InUsage::Alone || pieces.empty()) {
      pieces.push_back("[" + word + "]");
      continue;
    }
    std::string& last = pieces.back();  // its closing brackets stay after the word
    const std::size_t close = last.find_last_not_of(']') + 1;
    const std::string joint = option.InUsage == InUsage::OrPrevious ? " | " + word : " [" + word + "]";
    last.insert(close, joint);
  }
  return pieces;
}

std::string UsageLine(const std::string& start, std::span<const OptionWords> options) {
  std::string text = start;
  std::size_t lineStart = 0;
  const std::size_t indent = start.size() + 1;  // under the first option
  for (const std::string& piece : UsagePieces(options)) {
    if (text.size() - lineStart + 1 + piece.size() > kUsageWidth) {
      text += "\n";
      lineStart = text.size();
      text += std::string(indent, ' ');
    } else {
      text += " ";
    }
    text += piece;
  }
  return text + "\n";
}

// Each option on its line, the words in one column; a line of the words that
// begins after a "\n" is indented to that column.
std::string OptionLines(std::span<const OptionWords> options) {
  std::size_t width = 0;
  for (const OptionWords& option : options) width = std::max(width, NameAndValue(option).size());
  const std::string column(2 + width + 3, ' ');
  std::string text;
  for (const OptionWords& option : options) {
    const std::string name = NameAndValue(option);
    text += "  " + name + std::string(width + 3 - name.size(), ' ');
    for (const char c : std::string_view(option.Words)) {
      text += c;
      if (c == '\n') text += column;
    }
    text += "\n";
  }
  return text;
}

}  // namespace

std::string OverallHelp() {
  std::string help =
      "Usage: tessivo-cli [--ini FILE] [--db FILE] [--crlf] COMMAND [ARGS]\n"
      "Works on the SigsDB file of Tessivo, with the settings of its INI file.\n\n"
      "Commands:\n";
  for (const Subcommand& c : AllCommands()) {
    std::string head = c.Name;
    if (*c.Operands) head += std::string(" ") + c.Operands;
    help += "  " + head + std::string(std::max<std::size_t>(21 - head.size(), 1), ' ') + c.Summary + "\n";
  }
  help += "\nOptions:\n" + OptionLines(GlobalOptions());
  help += "\nExit status: 0 done, 1 failed (the reason on standard error), 2 bad usage.\n";
  return help;
}

std::string CommandHelp(const Subcommand& command) {
  std::string start = std::string("Usage: tessivo-cli ") + command.Name;
  if (*command.Operands) start += std::string(" ") + command.Operands;
  return UsageLine(start, command.Options) + command.About + OptionLines(command.Options);
}

}  // namespace tessivo::cli
