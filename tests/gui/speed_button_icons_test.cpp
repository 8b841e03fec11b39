// The pictures as a desktop shows them: drawn for 1x and 2x screens (never a
// scaled bitmap), present in both states, and readable on a dark panel.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <algorithm>

#include "dialogs/speed_button_icons.h"

namespace tessivo {
namespace {

const char* const kButtons[] = {"SBAdd",  "SBDelete", "SBFirst",  "SBPrev",       "SBNext", "SBLast", "SBOptions",
                                "SBFind", "SBRandom", "SBChoose", "SBCopyToClip", "SBCut",  "SBCopy"};

// Counts a pixel as soon as it is not fully transparent, so soft edges count as well.
int CoveredPixels(const QImage& image) {
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  return covered;
}

// Saturation runs from 0 to 255 and up to 40 passes, which leaves room for a slight tint.
// Transparent pixels are skipped, since their colour is not seen.
bool IsGrey(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 0 && c.hslSaturation() > 40) return false;
    }
  }
  return true;
}

// The ratio 1.0 makes size a count of real pixels, and the common format lets two pictures be
// compared pixel by pixel.
QImage Picture(const QIcon& icon, int size, QIcon::Mode mode) {
  return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  // Must come after the line above, which sets the colour for all states and would overwrite this
  // one.
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return dark;
}

class SpeedButtonPictures : public ::testing::TestWithParam<const char*> {
 protected:
  // The palette belongs to the whole application, so a dark one left behind would change the tests
  // that follow.
  void TearDown() override { QGuiApplication::setPalette(QPalette()); }
  QIcon Icon() const { return SpeedButtonIcon(QString::fromLatin1(GetParam())); }
};

TEST_P(SpeedButtonPictures, DrawnForOneAndTwoTimesScaleInBothStates) {
  const QIcon icon = Icon();
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
    const QList<QSize> sizes = icon.availableSizes(mode);
    for (int size : {16, 32}) {
      EXPECT_TRUE(sizes.contains(QSize(size, size))) << "mode " << mode << ", " << size << " px";
      const QImage picture = Picture(icon, size, mode);
      // A missing or broken SVG draws nothing; a picture filling its square
      // leaves no room between neighbouring buttons.
      EXPECT_GT(CoveredPixels(picture), size * size / 20) << "mode " << mode << ", " << size << " px";
      // At 16 px the covered count must lie above 12 and below 256, at 32 px above 51 and below
      // 1024.
      EXPECT_LT(CoveredPixels(picture), size * size) << "mode " << mode << ", " << size << " px";
    }
  }
  EXPECT_NE(Picture(icon, 16, QIcon::Normal), Picture(icon, 16, QIcon::Disabled));
  EXPECT_TRUE(IsGrey(Picture(icon, 16, QIcon::Disabled)));
}

TEST_P(SpeedButtonPictures, EdgedOnADarkPanelOnly) {
  const QImage onLight = Picture(Icon(), 16, QIcon::Normal);
  QGuiApplication::setPalette(DarkPalette());
  // The icon is asked for again after the palette has changed, so that it is made for the dark
  // panel.
  const QImage onDark = Picture(Icon(), 16, QIcon::Normal);
  EXPECT_GT(CoveredPixels(onDark), CoveredPixels(onLight));
  // The disabled picture takes the panel's disabled-text grey, not a grey made for light panels.
  const QImage disabled = Picture(Icon(), 16, QIcon::Disabled);
  // Starting at 255 makes a picture without a single opaque pixel fail the check below.
  int darkest = 255;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (qAlpha(disabled.pixel(x, y)) == 255) darkest = std::min(darkest, qGray(disabled.pixel(x, y)));
  EXPECT_LT(darkest, 0x80);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, SpeedButtonPictures, ::testing::ValuesIn(kButtons));

TEST(ProgramIcon, DrawnForEverySizeADesktopAsks) {
  const QIcon icon = ProgramIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // A tenth of the square is the least: more than 25 pixels at 16 px, more than 6553 at 256 px.
    EXPECT_GT(CoveredPixels(Picture(icon, size, QIcon::Normal)), size * size / 10) << size;
  }
}

}  // namespace
}  // namespace tessivo
