#pragma once
// The fonts the forms were designed with ("System", "MS Sans Serif") do not
// exist here; DejaVu Sans Condensed at the designed pixel size stands in for
// them: it is about as wide, so the captions fit the designed control sizes.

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
