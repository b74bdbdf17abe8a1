// Twips per pixel of the screen and conversions between the two units.
#pragma once

namespace termix::qt {

// 1440 / logical DPI of the primary screen; 15 when there is no screen.
float twipsPerPixelX();
float twipsPerPixelY();
int twipsToPixelsX(float twips);
int twipsToPixelsY(float twips);

}  // namespace termix::qt
