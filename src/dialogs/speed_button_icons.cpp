#include "dialogs/speed_button_icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <initializer_list>

// The pictures live in a static library, whose resources are not registered on their own.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace tessivo {
namespace {

// 16 is the size at scale 1; the others serve 1.5x, 2x, 3x and 4x desktops
// without scaling a bitmap.
constexpr std::initializer_list<int> kButtonSizes = {16, 24, 32, 48, 64};
constexpr std::initializer_list<int> kSmallProgramSizes = {16, 22, 24};
constexpr std::initializer_list<int> kProgramSizes = {32, 48, 64, 128, 256};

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

bool IsDarkGround(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

// The same shape in one colour, keeping each pixel's coverage.
QImage Silhouette(const QImage& picture, const QColor& colour) {
  QImage shape = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < shape.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(shape.scanLine(y));
    for (int x = 0; x < shape.width(); ++x)
      line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
  }
  return shape;
}

// On a dark panel the blue, black and grey strokes drawn for a light button
// face sink into the ground: a thin, half-transparent edge in the panel's text
// colour keeps every picture's outline readable there. One screen pixel up to
// 2x: a wider one would fill the gaps between the small letters of "Rand".
QImage WithEdge(const QImage& picture, const QColor& edgeColour) {
  const int radius = std::max(1, picture.width() / 24);
  const QImage shape = Silhouette(picture, edgeColour);
  QImage edged(picture.size(), QImage::Format_ARGB32_Premultiplied);
  edged.fill(Qt::transparent);
  QPainter painter(&edged);
  painter.setOpacity(0.45);
  QImage edge(picture.size(), QImage::Format_ARGB32_Premultiplied);
  edge.fill(Qt::transparent);
  {
    QPainter spread(&edge);
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (dx * dx + dy * dy <= radius * radius + radius) spread.drawImage(dx, dy, shape);
      }
    }
  }
  painter.drawImage(0, 0, edge);
  painter.setOpacity(1.0);
  painter.drawImage(0, 0, picture);
  return edged;
}

// The disabled image: the shape in the theme's colour for disabled text,
// its light parts leaning towards the panel so the inner lines still show.
// It reads as unavailable because it is fainter than the normal picture on a
// light and a dark theme alike.
QImage Disabled(const QImage& normal, const QPalette& palette) {
  const QColor ink = palette.color(QPalette::Disabled, QPalette::ButtonText);
  const QColor ground = palette.color(QPalette::Window);
  const auto mix = [](int from, int to, int towards) { return from + (to - from) * towards / 400; };
  QImage grey = normal.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int towards = qGray(line[x]);  // 0..255 of 400: light parts go at most 64% of the way
      line[x] = qRgba(mix(ink.red(), ground.red(), towards), mix(ink.green(), ground.green(), towards),
                      mix(ink.blue(), ground.blue(), towards), qAlpha(line[x]));
    }
  }
  return grey;
}

void AddRendered(QIcon& icon, QSvgRenderer& svg, std::initializer_list<int> sizes) {
  for (int size : sizes) icon.addPixmap(QPixmap::fromImage(Render(svg, size)));
}

}  // namespace

QIcon SpeedButtonIcon(const QString& buttonName) {
  EnsureIconResources();
  const QPalette palette = QGuiApplication::palette();
  const bool dark = IsDarkGround(palette);
  QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(buttonName));
  QIcon icon;
  for (int size : kButtonSizes) {
    const QImage normal = Render(svg, size);
    icon.addPixmap(QPixmap::fromImage(dark ? WithEdge(normal, palette.color(QPalette::ButtonText)) : normal),
                   QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(Disabled(normal, palette)), QIcon::Disabled);
  }
  return icon;
}

QIcon ProgramIcon() {
  EnsureIconResources();
  QSvgRenderer small(QStringLiteral(":/icons/tessivo-small.svg"));
  QSvgRenderer full(QStringLiteral(":/icons/tessivo.svg"));
  QIcon icon;
  AddRendered(icon, small, kSmallProgramSizes);
  AddRendered(icon, full, kProgramSizes);
  return icon;
}

}  // namespace tessivo
