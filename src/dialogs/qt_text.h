#pragma once
// Between the program's byte texts and Qt's strings.

#include <QString>
#include <string>
#include <string_view>

namespace tessivo {

// The bytes for display: decoded by the display rule, every line break (CR LF,
// lone CR, lone LF) shown as one.
QString ToDisplay(std::string_view bytes);

// Typed text as the program stores it: UTF-8, lines separated by CR LF.
std::string FromTyped(const QString& text);

}  // namespace tessivo
