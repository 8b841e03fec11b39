#include "store/fortune_format.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/line_ends.h"

namespace tessivo {
namespace {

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

// The quotes of a file under one line-end rule, taken as the bytes come. A
// line ends at LF; under the CR LF rule the CR before it is not part of it.
class FortuneReader::Parser {
 public:
  explicit Parser(bool crLfLineEnds) : crLf_(crLfLineEnds) {}

  void Feed(std::string_view bytes, std::vector<FortuneQuote>& quotes) {
    for (std::size_t lf; (lf = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(lf + 1)) {
      TakeIntoLine(bytes.substr(0, lf));
      EndLine(quotes, true);
    }
    TakeIntoLine(bytes);
  }

  void Finish(std::vector<FortuneQuote>& quotes) {
    if (lineLength_ > 0) EndLine(quotes, false);
    EndQuote(quotes);
  }

 private:
  void TakeIntoLine(std::string_view bytes) {
    line_.append(bytes.substr(0, kHeldQuoteBytes - std::min(line_.size(), kHeldQuoteBytes)));
    lineLength_ += bytes.size();
  }

  void EndLine(std::vector<FortuneQuote>& quotes, bool byLf) {
    ++lineNumber_;
    if (crLf_ && byLf) {  // the CR of CR LF, always there under this rule
      if (line_.size() == lineLength_) line_.pop_back();
      --lineLength_;
    }
    if (lineLength_ == 1 && line_ == "%") {
      EndQuote(quotes);
    } else {
      if (!quoteTaken_) quote_.Line = lineNumber_;
      const std::size_t joined = quoteTaken_ ? kCrLf.size() : 0;
      if (quote_.Length + joined + line_.size() <= kHeldQuoteBytes) {
        if (quoteTaken_) quote_.Text.append(kCrLf);
        quote_.Text.append(line_);
      }
      quote_.Length += joined + lineLength_;
      quoteTaken_ = true;
    }
    line_.clear();
    lineLength_ = 0;
  }

  void EndQuote(std::vector<FortuneQuote>& quotes) {
    if (quoteTaken_) {
      // A cut text is of no use to anyone: only its length is told.
      if (quote_.Length > kHeldQuoteBytes) quote_.Text = std::string();
      quotes.push_back(std::move(quote_));
    }
    quote_ = FortuneQuote{};
    quoteTaken_ = false;
  }

  bool crLf_;
  std::string line_;  // at most kHeldQuoteBytes of the line being read
  std::size_t lineLength_ = 0;
  std::size_t lineNumber_ = 0;  // lines ended so far
  FortuneQuote quote_;
  bool quoteTaken_ = false;  // a line has been taken into quote_
};

FortuneReader::FortuneReader() : crLf_(std::make_unique<Parser>(true)), lf_(std::make_unique<Parser>(false)) {}

FortuneReader::~FortuneReader() = default;

bool FortuneReader::Feed(std::string_view bytes) {
  if (binary_) return false;
  if (bytes.find('\0') != std::string_view::npos) {
    binary_ = true;
    crLfQuotes_.clear();
    lfQuotes_.clear();
    return false;
  }
  // The file has CR LF line ends while every LF seen follows a CR; the first
  // LF without one settles it, and the CR LF reading is dropped.
  for (std::size_t lf = bytes.find('\n'); crLf_ && lf != std::string_view::npos; lf = bytes.find('\n', lf + 1)) {
    sawLf_ = true;
    if ((lf == 0 ? lastByte_ : bytes[lf - 1]) != '\r') {
      crLf_.reset();
      crLfQuotes_ = {};
    }
  }
  if (crLf_) crLf_->Feed(bytes, crLfQuotes_);
  lf_->Feed(bytes, lfQuotes_);
  if (!bytes.empty()) lastByte_ = bytes.back();
  return true;
}

std::vector<FortuneQuote> FortuneReader::Finish() {
  if (binary_) return {};
  if (crLf_ && sawLf_) {
    crLf_->Finish(crLfQuotes_);
    return std::move(crLfQuotes_);
  }
  lf_->Finish(lfQuotes_);
  return std::move(lfQuotes_);
}

std::vector<FortuneQuote> ParseFortuneFile(std::string_view bytes) {
  FortuneReader reader;
  reader.Feed(bytes);
  return reader.Finish();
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
  return back.size() == 1 && back.front().Text == sigText;
}

}  // namespace tessivo
