#pragma once
// The words after a command's name: options (--name, --name VALUE,
// --name=VALUE) taken out by name, the rest left as operands. A "--" ends the
// options, so an operand may start with a dash.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivo::cli {

// Bad usage: the message is shown with a hint to --help, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operation failed: the message names the file and the reason, exit status 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Args {
 public:
  explicit Args(std::vector<std::string> words);

  // Takes out --name; true when it was there.
  bool Flag(const std::string& name);
  // Takes out --name VALUE or --name=VALUE.
  std::optional<std::string> Option(const std::string& name);
  // Takes out a --name N whose N must be a positive whole number.
  std::optional<std::int64_t> NumberOption(const std::string& name);
  // The operands, once every option has been taken; any option left over is bad usage.
  std::vector<std::string> Operands();
  // The words not taken yet, "--" included, for another Args to take apart.
  std::vector<std::string> Remaining() const;

 private:
  std::vector<std::string> options_;  // the words before "--"
  std::vector<std::string> literal_;  // the words after it
  bool doubleDash_ = false;
};

// Whether a word is an option's name rather than an operand.
bool LooksLikeOption(const std::string& word);

// A sig number or a count given on the command line: a whole number from 1.
// "0", "-1", "x" and "1.5" are bad usage; a number too large for any
// SigsDB file is kept, so that it is reported as out of range.
std::int64_t ParsePositive(const std::string& word, const std::string& what);

// Exactly count operands, else bad usage naming what is missing or extra.
void ExpectOperands(const std::vector<std::string>& operands, std::size_t count, const char* names);

}  // namespace tessivo::cli
