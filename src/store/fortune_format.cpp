#include "store/fortune_format.h"

#include <algorithm>

namespace tessivo {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Every LF follows a CR, and there is at least one.
bool HasCrLfLineEnds(std::string_view bytes) {
  bool any = false;
  for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', lf + 1)) {
    if (lf == 0 || bytes[lf - 1] != '\r') return false;
    any = true;
  }
  return any;
}

// Walks the lines of a text: the line ends by the file's rule, a last line
// without a line end only when it is not empty.
class Lines {
 public:
  explicit Lines(std::string_view bytes)
      : rest_(bytes), lineEnd_(HasCrLfLineEnds(bytes) ? kCrLf : std::string_view("\n")) {}

  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find(lineEnd_);
    line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + lineEnd_.size());
    return true;
  }

 private:
  std::string_view rest_;
  std::string_view lineEnd_;
};

void AppendLine(std::string& text, bool& first, std::string_view line) {
  if (!first) text.append(kCrLf);
  text.append(line);
  first = false;
}

}  // namespace

std::vector<FortuneQuote> ParseFortuneFile(std::string_view bytes) {
  std::vector<FortuneQuote> quotes;
  Lines lines(bytes);
  FortuneQuote quote;
  bool empty = true;  // no line taken into the quote yet
  std::size_t number = 0;
  for (std::string_view line; lines.Next(line);) {
    ++number;
    if (line == "%") {
      if (!empty) quotes.push_back(std::move(quote));
      quote = FortuneQuote{};
      empty = true;
      continue;
    }
    if (empty) quote.line = number;
    AppendLine(quote.text, empty, line);
  }
  if (!empty) quotes.push_back(std::move(quote));
  return quotes;
}

std::string SigTextFromLines(std::string_view text) {
  std::string sig;
  bool first = true;
  Lines lines(text);
  for (std::string_view line; lines.Next(line);) AppendLine(sig, first, line);
  return sig;
}

void AppendFortuneQuote(std::string& out, std::string_view sigText) {
  for (std::size_t crlf; (crlf = sigText.find(kCrLf)) != std::string_view::npos;) {
    out.append(sigText.substr(0, crlf));
    out.push_back('\n');
    sigText.remove_prefix(crlf + kCrLf.size());
  }
  out.append(sigText);
  out.append("\n%\n");
}

bool SurvivesFortuneRoundTrip(std::string_view sigText) {
  std::string quote;
  AppendFortuneQuote(quote, sigText);
  const std::vector<FortuneQuote> back = ParseFortuneFile(quote);
  return back.size() == 1 && back.front().text == sigText;
}

}  // namespace tessivo
