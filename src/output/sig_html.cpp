/*
 * Turns finished LinuxText lines into an HTML fragment, byte by byte; this suits UTF-8, whose
 * multi-byte sequences contain no ASCII bytes.
 */
#include "output/sig_html.h"

namespace tessivo {
namespace {

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out.push_back(c);
  }
}

}  // namespace

std::string HtmlLines(std::string_view linuxText) {
  // The last LF closes a line and separates nothing: "a\nb\n" becomes "a<br>\nb\n".
  if (!linuxText.empty() && linuxText.back() == '\n') linuxText.remove_suffix(1);
  if (linuxText.empty()) return {};
  std::string html;
  for (const char c : linuxText) {
    if (c == '\n') html += "<br>";
    AppendEscaped(html, c);
  }
  html.push_back('\n');
  return html;
}

}  // namespace tessivo
