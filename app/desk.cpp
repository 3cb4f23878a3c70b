// What the display tells before the window opens: the screen's size and
// the desktop's scale (on X the Xft.dpi that desktops set for dense screens).
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "platform/platform.h"

namespace {

const int WIDTH = 1000;
const int HEIGHT = 768;
const int PLACE = 50;
const double BASE_DPI = 96;

// One axis: the size at the place if it fits, else what is left beside the
// place, else the whole screen.
void fit(int& place, int& size, int screen) {
    if (screen <= 0 || place + size <= screen) return;
    // With the place at 50, a size of 1000 becomes 750 on a screen of 800. On a screen of 90 the
    // 40 left are less than half, so the window takes all 90 from 0.
    if (screen - place >= screen / 2) {
        size = screen - place;
    } else {
        place = 0;
        size = screen;
    }
}

}  // namespace

float scaleOfDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) return 1;
    const double quarters = std::round(dpi / BASE_DPI * 4) / 4;
    return static_cast<float>(std::clamp(quarters, 0.5, 4.0));
}

Desk readDesk(const char* displayName) {
    Desk desk;
    const ScreenFacts screen = readScreen(displayName);
    if (!screen.opened) return desk;
    desk.opened = true;
    desk.scale = scaleOfDpi(screen.dpi);
    desk.screenWidth = screen.width;
    desk.screenHeight = screen.height;
    return desk;
}

WindowPlace defaultWindow(float scale, int screenWidth, int screenHeight) {
    WindowPlace w;
    w.x = PLACE;
    w.y = PLACE;
    // Only the size scales, not the place: at 1.5 the window is 1500 x 1152, still at (50, 50).
    w.width = static_cast<int>(std::lround(WIDTH * scale));
    w.height = static_cast<int>(std::lround(HEIGHT * scale));
    fit(w.x, w.width, screenWidth);
    fit(w.y, w.height, screenHeight);
    return w;
}

WindowPlace geometryWindow(const Geometry& geometry, float scale, int screenWidth, int screenHeight) {
    WindowPlace w = defaultWindow(scale, screenWidth, screenHeight);
    const auto axis = [](int& place, int& size, int givenSize, bool placed, int offset, bool fromEnd, int screen) {
        if (givenSize > 0) size = givenSize;
        if (placed && !fromEnd) place = offset;
        if (size > screen) fit(place, size, screen);
        if (placed && fromEnd) place = screen - size - offset;
    };
    axis(w.x, w.width, geometry.width, geometry.placedX, geometry.x, geometry.fromRight, screenWidth);
    axis(w.y, w.height, geometry.height, geometry.placedY, geometry.y, geometry.fromBottom, screenHeight);
    return w;
}
