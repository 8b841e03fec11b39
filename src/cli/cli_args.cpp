/*
 * Takes a command line apart by removal: the constructor splits the words at the first "--", and
 * each lookup erases what it finds from options_. Operands has to be called after the lookups,
 * because it refuses any word still there that looks like an option. Options and operands may
 * therefore stand in any order.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tessivo::cli {
bool LooksLikeOption(const std::string& word) {
  // "-" alone names standard input; "-1" is a (bad) number, told as such later.
  return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

Args::Args(std::vector<std::string> words) {
  auto end = std::find(words.begin(), words.end(), "--");
  options_.assign(words.begin(), end);
  doubleDash_ = end != words.end();
  if (doubleDash_) literal_.assign(end + 1, words.end());
}

bool Args::Flag(const std::string& name) {
  auto it = std::find(options_.begin(), options_.end(), name);
  if (it == options_.end()) return false;
  options_.erase(it);
  return true;
}

// Takes the first occurrence only; a repeated option stays behind for Operands to refuse. The word
// after --name is the value whatever it looks like, so "--match --html" gives "--html".
std::optional<std::string> Args::Option(const std::string& name) {
  for (auto it = options_.begin(); it != options_.end(); ++it) {
    if (it->starts_with(name + "=")) {
      std::string value = it->substr(name.size() + 1);
      options_.erase(it);
      return value;
    }
    if (*it == name) {
      if (it + 1 == options_.end()) throw UsageError(name + " needs a value");
      std::string value = *(it + 1);
      options_.erase(it, it + 2);
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> Args::NumberOption(const std::string& name) {
  std::optional<std::string> word = Option(name);
  if (!word) return std::nullopt;
  return ParsePositive(*word, name);
}

std::vector<std::string> Args::Operands() {
  for (const std::string& word : options_) {
    if (LooksLikeOption(word)) throw UsageError("unknown option " + word);
  }
  std::vector<std::string> operands = options_;
  operands.insert(operands.end(), literal_.begin(), literal_.end());
  return operands;
}

std::vector<std::string> Args::Remaining() const {
  std::vector<std::string> words = options_;
  // Without the "--" put back, a second Args would read a literal word such as "-x" as an option.
  if (doubleDash_) words.push_back("--");
  words.insert(words.end(), literal_.begin(), literal_.end());
  return words;
}

std::int64_t ParsePositive(const std::string& word, const std::string& what) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [next, error] = std::from_chars(word.data(), end, value);
  const bool digitsOnly =
      !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
  // from_chars also reports a huge negative number as out of range; digitsOnly keeps that from
  // becoming the maximum. "99999999999999999999" gives the maximum, while "12x" fails below
  // because next stops at the x.
  if (error == std::errc::result_out_of_range && digitsOnly) return std::numeric_limits<std::int64_t>::max();
  if (error != std::errc() || next != end || !digitsOnly || value < 1)
    throw UsageError(what + " must be a whole number from 1 up, not \"" + word + "\"");
  return value;
}

void ExpectOperands(const std::vector<std::string>& operands, std::size_t count, const char* names) {
  if (operands.size() < count) throw UsageError(std::string("missing ") + names);
  // Counting from 0, operands[count] is the first word too many.
  if (operands.size() > count) throw UsageError("unexpected \"" + operands[count] + "\"");
}

}  // namespace tessivo::cli
