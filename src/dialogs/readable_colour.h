#pragma once
// Text colours a reader can make out: a theme's colour kept where it stands
// out enough from its background, brought towards black or white where it
// does not (a link colour meant for a light theme, on a dark one).

#include <QColor>

namespace tessivo {

// The least contrast of normal text with its background that is easy to read
// (WCAG 2: 4.5 to 1).
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black, white).
double ContrastRatio(const QColor& a, const QColor& b);

// text when it has kReadableContrast on background; else text mixed with
// black or white (whichever stands out more from background), by the least
// share that reaches it.
QColor ReadableOn(const QColor& text, const QColor& background);

}  // namespace tessivo
