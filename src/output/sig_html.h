#pragma once
// A framed sig as HTML, for composers that write HTML mail and for pasting
// into one: every line kept as a line, and nothing in a sig or the e-mail
// info ("Jane Doe <jane@example.org>") read as markup.

#include <string>
#include <string_view>

namespace tessivo {

// The HTML fragment of LinuxText lines (each ending in LF): each line with
// "&", "<", ">", '"' and "'" escaped, one "<br>" for each line break between
// two lines, each "<br>" followed by an LF so the file reads line by line, and
// an LF at the end. UTF-8, as the lines are. An empty text is an empty
// fragment.
std::string HtmlLines(std::string_view linuxText);

}  // namespace tessivo
