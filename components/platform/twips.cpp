// Twips per pixel from the primary screen's logical DPI.
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace termix::qt {

namespace {
// Derives both conversions from one ratio, 1440 divided by the logical DPI, asked of the primary
// screen on each call so that a changed screen takes effect at once.
constexpr float kTwipsPerInch = 1440.0f;
constexpr float kDefaultTwipsPerPixel = 15.0f;  // 96 DPI

float perPixel(bool horizontal) {
    if (!qGuiApp) return kDefaultTwipsPerPixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDefaultTwipsPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // The test keeps a DPI of zero out of the division; 120 DPI gives 12.
    return dpi > 0 ? static_cast<float>(kTwipsPerInch / dpi) : kDefaultTwipsPerPixel;
}
}  // namespace

float twipsPerPixelX() { return perPixel(true); }
float twipsPerPixelY() { return perPixel(false); }
// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips are 6.67 and become 7.
int twipsToPixelsX(float twips) { return static_cast<int>(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(float twips) { return static_cast<int>(std::lround(twips / twipsPerPixelY())); }

}  // namespace termix::qt
