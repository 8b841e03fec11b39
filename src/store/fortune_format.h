#pragma once
// Fortune files, the form most quote collections on Unix come in: the quotes
// one after another, each followed by a line holding only "%".
//
// Lines end at LF; a file in which every LF follows a CR (written on Windows)
// has CR LF line ends instead. A quote is the text between two "%" lines, its
// lines joined with CR LF as the program stores line breaks; the line end
// before the "%" line closes the quote and is not part of it. Two "%" lines in
// a row give no quote; a last quote needs no "%" after it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// A quote is held up to this many bytes: more than any sig can hold, so a
// longer quote is known as one without being kept.
inline constexpr std::size_t kHeldQuoteBytes = 1200;

struct FortuneQuote {
  std::string Text;        // CR LF line ends; empty when the quote is longer than kHeldQuoteBytes
  std::size_t Length = 0;  // of the whole quote
  std::size_t Line = 0;    // the file's line (from 1) the quote starts on
};

// Reads a fortune file as its bytes come, so that no file is held whole: a
// quote at a time, each held only up to kHeldQuoteBytes. Until the file
// shows which line ends it has, it is read both ways.
class FortuneReader {
 public:
  FortuneReader();
  FortuneReader(const FortuneReader&) = delete;
  FortuneReader& operator=(const FortuneReader&) = delete;
  ~FortuneReader();

  // Takes the next bytes. Once bytes hold a NUL the file is not a fortune
  // file: nothing of it is kept and Feed returns false from then on.
  bool Feed(std::string_view bytes);
  bool binary() const { return binary_; }
  // The quotes of the whole file, by the line ends it turned out to have.
  std::vector<FortuneQuote> Finish();

 private:
  class Parser;
  std::unique_ptr<Parser> crLf_;  // gone once an LF without CR is seen
  std::unique_ptr<Parser> lf_;
  std::vector<FortuneQuote> crLfQuotes_, lfQuotes_;
  bool sawLf_ = false;
  bool binary_ = false;
  char lastByte_ = 0;
};

// The quotes of a whole file held in memory.
std::vector<FortuneQuote> ParseFortuneFile(std::string_view bytes);

// A text given from outside (a command line, standard input) as a sig: its
// lines joined with CR LF, the closing line end dropped, as for one quote.
std::string SigTextFromLines(std::string_view text);

// Appends a sig as one quote: its CR LF pairs as LF, a line end, then "%".
void AppendFortuneQuote(std::string& out, std::string_view sigText);

// Whether the sig reads back unchanged from its own quote. It does not when it
// holds an LF without a CR before it, or a line holding only "%".
bool SurvivesFortuneRoundTrip(std::string_view sigText);

}  // namespace tessivo
