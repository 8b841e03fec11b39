#include "app/speed_button_icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The pictures live in a static library, whose resources are not registered on their own.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace tessivo {
namespace {

void EnsureIconResources() {
  static const bool registered = (RegisterIconResources(), true);
  (void)registered;
}

QImage Render(QSvgRenderer& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// The disabled image: the picture in light grey, as an embossed shape would
// look on a button face, so it reads as unavailable on light and dark themes.
QImage Disabled(const QImage& normal) {
  QImage grey = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      const int level = 128 + qGray(line[x]) / 4;
      line[x] = qRgba(level, level, level, alpha * 3 / 5);
    }
  }
  return grey;
}

}  // namespace

QIcon SpeedButtonIcon(const QString& buttonName) {
  EnsureIconResources();
  QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(buttonName));
  QIcon icon;
  for (int size : {16, 32, 48}) {
    const QImage normal = Render(svg, size);
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(Disabled(normal)), QIcon::Disabled);
  }
  return icon;
}

QIcon ProgramIcon() {
  EnsureIconResources();
  return QIcon(QStringLiteral(":/icons/tessivo.svg"));
}

}  // namespace tessivo
