/*
 * Colours are compared by their WCAG relative luminance, and ReadableOn moves a failing text
 * colour towards black or white in steps of 2% until ContrastRatio accepts it.
 */
#include "dialogs/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace tessivo {
namespace {

double Luminance(const QColor& colour) {
  const auto linear = [](float channel) {
    const double v = channel;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background) {
  if (ContrastRatio(text, background) >= kReadableContrast) return text;
  const QColor white(Qt::white);
  const QColor black(Qt::black);
  // The two ratios multiply to 21, so the larger is at least 4.58 and the chosen end passes the
  // 4.5 limit.
  const QColor end = ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
  constexpr int kSteps = 50;
  // Step 50 would be end itself, which is returned below.
  for (int step = 1; step < kSteps; ++step) {
    const QColor mixed = Mixed(text.toRgb(), end, static_cast<double>(step) / kSteps);
    if (ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
  }
  return end;
}

}  // namespace tessivo
