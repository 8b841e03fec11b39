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
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

struct FortuneQuote {
  std::string text;      // CR LF line ends
  std::size_t line = 0;  // the file's line (from 1) the quote starts on
};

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
