/*
 * Both directions pass through UTF-8 and unify line ends: LF on the way to Qt, CR LF on the way
 * back.
 */
#include "dialogs/qt_text.h"

#include "platform/line_ends.h"
#include "platform/text_encoding.h"

namespace tessivo {

QString ToDisplay(std::string_view bytes) {
  const std::string utf8 = WithLineEnds(DisplayUtf8(bytes), "\n");
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromTyped(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return WithLineEnds({utf8.constData(), static_cast<std::size_t>(utf8.size())}, kCrLf);
}

}  // namespace tessivo
