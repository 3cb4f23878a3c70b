// The X side's reading of the desktop's density from its resources.
#include <gtest/gtest.h>

#include "platform/x11.h"

namespace {

TEST(X11, XftDpiIsReadFromTheResources) {
    struct Case {
        const char* resources;
        double dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias: 1\nXft.dpi: 144\nXft.hinting: 1\n", 144},
        {"Xft.dpi: 96.5\n", 96.5},
        {"*dpi: 120\n", 120},  // as X matches resources
        {"Xft.dpi: 0\n", 0},
        {"Xft.dpi: -192\n", 0},
        {"Xft.dpi: many\n", 0},
        {"Xft.dpi: 192dpi\n", 0},
        {"Xft.dpi: inf\n", 0},
        {"Xcursor.size: 48\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dpiOfResources(c.resources), c.dpi) << (c.resources ? c.resources : "no resources");
}

}  // namespace
