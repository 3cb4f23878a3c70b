// What the X display tells before the window opens: the screen's size and
// the desktop's density (Xft.dpi, as desktops set it for dense screens).
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/platform.h"
#include "platform/x11.h"

double dpiOfResources(const char* resources) {
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return 0;
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        std::istringstream in(value.addr);
        in.imbue(std::locale::classic());
        char rest = 0;
        if (!(in >> dpi) || in >> rest || !std::isfinite(dpi) || dpi <= 0) dpi = 0;
    }
    XrmDestroyDatabase(db);
    return dpi;
}

ScreenFacts readScreen(const char* displayName) {
    ScreenFacts screen;
    Display* display = XOpenDisplay(displayName);
    if (!display) return screen;
    screen.opened = true;
    screen.dpi = dpiOfResources(XResourceManagerString(display));
    screen.width = DisplayWidth(display, DefaultScreen(display));
    screen.height = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    return screen;
}
