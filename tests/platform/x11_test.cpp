// The X side's reading of the desktop's density from its resources, and
// its second GL thread.
#include <gtest/gtest.h>
// After gtest: X's macros (None, Bool) clash with its names.
#include <GL/glut.h>
#include <GL/glx.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/platform.h"
#include "platform/x11.h"

namespace {

TEST(X11, XftDpiIsReadFromTheResources) {
    struct Case {
        const char* resources;
        // 0 stands for no usable density: a missing resource or no text at all, but also a zero,
        // negative or infinite number and one with letters after it, such as "192dpi".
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

TEST(X11, SecondGLThreadComputesInItsOwnContextAndIsWaitedFor) {
    int argc = 1;
    char name[] = "platform_x11_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("second GL thread");
    // glutCreateWindow makes the new window's context current on this thread, so this is the
    // context that must still be current after each run.
    const GLXContext mainContext = glXGetCurrentContext();
    ASSERT_NE(mainContext, nullptr);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    float here[16], there[16];
    // Works on the matrix stack of whichever context is current on the calling thread. Loading the
    // identity first keeps the second run from turning the result of the first.
    auto rotated = [](float m[16]) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(30, 1, 2, 3);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
    };
    for (int run = 0; run < 2; run++) {
        std::thread::id thread;
        GLXContext context = nullptr;
        std::string itsRenderer;
        // Atomic because one thread sets it while the other polls it. thereEnded can be a plain
        // bool, as it is read after alongsideInOwnContext has returned, and by then the other
        // thread must have finished.
        std::atomic<bool> hereEnded{false};
        bool thereEnded = false;
        // `there` ends only after `here` has, so that a caller not waiting
        // for it would return first.
        const bool ran = alongsideInOwnContext(
            [&] {
                // Without a deadline the test would hang if both functions ran one after the other
                // on the same thread, with this one first.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!hereEnded && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
                thread = std::this_thread::get_id();
                context = glXGetCurrentContext();
                itsRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
                rotated(there);
                thereEnded = true;
            },
            [&] {
                rotated(here);
                hereEnded = true;
            });
        ASSERT_TRUE(ran) << "run " << run;
        EXPECT_TRUE(thereEnded) << "run " << run;
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_NE(context, nullptr);
        EXPECT_NE(context, mainContext);
        EXPECT_EQ(itsRenderer, renderer);
        // Compares all 64 bytes, so the two contexts must agree to the last bit and not just
        // within a tolerance.
        EXPECT_EQ(std::memcmp(here, there, sizeof here), 0) << "the same arithmetic";
        EXPECT_EQ(glXGetCurrentContext(), mainContext) << "this thread's context stays";
    }
}

}  // namespace
