#pragma once
// The one font of every form: DejaVu Sans Condensed at a fixed pixel size.
// The forms place their controls in pixels, and this narrow face keeps every
// English caption within its control at those sizes.

#include <QFont>

namespace tessivo {

inline QFont FormFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace tessivo
