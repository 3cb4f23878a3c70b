// The real main window and panels built by startUp, shared by the viewer's
// in-window tests, with helpers to read back what display drew.
#pragma once

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "back_buffer.h"
#include "glui/glui.h"
#include "panels/panels.h"
#include "scene/scene.h"
#include "support/program_fixture.h"
#include "support/support.h"
#include "viewer/viewer.h"

struct Rgb {
    int r, g, b;
    bool black() const { return r < 8 && g < 8 && b < 8; }
    bool grey() const { return r > 40 && r == g && g == b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Window pixel, GL convention (origin bottom left).
struct Pixel {
    int x, y;
};

// The program started once, and put back to its start-up state before
// every test (support/program_fixture.h).
class InWindow : public support::ProgramTest {
protected:
    static const support::ProgramState& atStartUp() { return startUpState(); }

    // Draws a frame as GLUT would and leaves the camera matrix loaded.
    static void drawFrame() {
        glutSetWindow(mainWindow);
        display();
        glFinish();
    }

    // The frame as display drew it before the learner's options: the floor,
    // the axes and the solids, and with `overlays` the local axes and the
    // ghosts, as their flags say.
    static std::vector<unsigned char> plainFrame(bool overlays) {
        glutSetWindow(mainWindow);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        loadCamera();
        if (showFloor) drawFloor();
        if (showAxis) drawAxes();
        renderScene();
        if (overlays) {
            if (showLocalAxes) drawLocalAxes();
            drawGhosts();
        }
        glFinish();
        return backBuffer();
    }

    static Pixel project(double x, double y, double z) {
        Pixel p;
        support::projectToWindow(x, y, z, p.x, p.y);
        return p;
    }

    static Rgb pixel(Pixel p) {
        unsigned char c[3] = {0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(p.x, p.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2]};
    }

    static Rgb at(double x, double y, double z) { return pixel(project(x, y, z)); }

    // Whether some pixel within 2 of the projected point satisfies pred.
    template <class Pred>
    static bool near(double x, double y, double z, Pred pred) {
        const Pixel c = project(x, y, z);
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                if (pred(pixel({c.x + dx, c.y + dy}))) return true;
        return false;
    }

    static bool greyNear(double x, double y, double z) {
        return near(x, y, z, [](Rgb c) { return c.grey(); });
    }

    // Window coordinates as GLUT's mouse callback gets them (origin top left).
    static void pickAt(Pixel p) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        leftPress(GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, p.x, viewport[3] - p.y);
    }

    static const Primitive& primitive(int id) {
        for (const Primitive& p : scene)
            if (p.id == id) return p;
        throw std::runtime_error("no such primitive");
    }

    static int currentId() { return scene.currentPrimitive() ? scene.currentPrimitive()->id : -1; }

    // A sphere of radius r at (x, y, z), made current; returns its id.
    static int sphereAt(float x, float y, float z, float r = 1) {
        scene.createPrimitive(SPHERE, r, 16, 16, 0);
        if (x != 0 || y != 0 || z != 0) scene.addTransformation(TRANSLATE, x, y, z, 0);
        return scene.currentPrimitive()->id;
    }
};

// For tests of what writes into the working folder (Save picture): each
// test in an empty folder of its own.
class InWindowInFolder : public InWindow {
protected:
    void SetUp() override {
        InWindow::SetUp();
        char folder[] = "/tmp/quorlen-viewer-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir("/"), 0);
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    std::string dir;
};
