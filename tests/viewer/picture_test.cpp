// "Save picture" and the Home key in the real main window.
#include <stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "back_buffer.h"
#include "window_fixture.h"

// After the tests' headers: X's macros (None, Bool) stay out of them.
#include <GL/glx.h>

namespace {

// data.png is a relative name throughout, so the empty folder from the fixture decides where the
// picture goes and guarantees that none is left from another test.
class SavePicture : public InWindowInFolder {
protected:
    // What the menu entry prints.
    static std::string save() {
        // The callback is called directly here, so the main window has to be made current first,
        // as GLUT does before it runs a menu entry.
        glutSetWindow(mainWindow);
        testing::internal::CaptureStdout();
        menuCallback(MENU_SAVE_PICTURE);
        return testing::internal::GetCapturedStdout();
    }
};

// data.png as RGB rows from the bottom, like the back buffer; empty when it
// does not decode.
std::vector<unsigned char> decodedPicture(int& width, int& height) {
    // The count of channels in the file is received only because the call needs a place for it;
    // the 3 asks for RGB whatever the file stores.
    int channels = 0;
    unsigned char* data = stbi_load("data.png", &width, &height, &channels, 3);
    if (!data) return {};
    const size_t row = size_t(width) * 3;
    std::vector<unsigned char> px(row * height);
    // The decoder gives the top row first and OpenGL the bottom row first, so rows are copied in
    // reverse: with a height of 768, row 0 of the result comes from row 767 of the file.
    for (int y = 0; y < height; y++) std::copy_n(data + row * (height - 1 - y), row, px.begin() + row * y);
    stbi_image_free(data);
    return px;
}

TEST_F(SavePicture, DataPngIsTheViewReadBackAtTheSameMoment) {
    sphereAt(3, 1, 0);
    sphereAt(-3, 0, 2);
    glutSetWindow(mainWindow);
    menuCallback(MENU_BLUE);
    menuCallback(MENU_LOCAL_AXES_ON);
    drawFrame();
    const std::vector<unsigned char> shown = backBuffer();
    // The first size is that of the start-up window, for which a frame has already been kept in
    // `shown`; the second proves that the picture follows a resize.
    for (const auto& size : {std::pair<int, int>{1000, 768}, {900, 600}}) {
        SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
        glutReshapeWindow(size.first, size.second);
        // The aspect is set when the reshape is handled, so waiting for it (1.5 for 900 x 600)
        // keeps the save from running at the old size.
        ASSERT_TRUE(support::stepUntil([&] { return aspect == double(size.first) / size.second; }));
        EXPECT_EQ(save(), "");
        int w = 0, h = 0;
        const std::vector<unsigned char> now = backBuffer(&w, &h);
        EXPECT_EQ(w, size.first);
        EXPECT_EQ(h, size.second);
        int pw = 0, ph = 0;
        const std::vector<unsigned char> saved = decodedPicture(pw, ph);
        EXPECT_EQ(pw, size.first);
        EXPECT_EQ(ph, size.second);
        // Compared inside EXPECT_TRUE so that a failure prints one line and not the bytes of both
        // pictures, 2,304,000 each at 1000 x 768.
        EXPECT_TRUE(saved == now) << "data.png differs from the view";
        // `shown` was read at 1000 x 768, so it can only be compared with the picture of that
        // size.
        if (size.first == 1000) {
            EXPECT_TRUE(saved == shown) << "data.png differs from the frame on screen";
        }
    }
}

// A press and a release of the left button sent to the primitives panel, at
// its bottom right corner below its controls, where they do nothing; they
// wait in the connection until the main loop takes them. Sent to the
// program's own window, not through the pointer, which the tests running
// beside this one share.
void clickBesideTheControls() {
    glutSetWindow(primitivesPanel->get_glut_window_id());
    Display* dpy = glXGetCurrentDisplay();
    const Window panel = glXGetCurrentDrawable();
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = dpy;
        e.xbutton.window = panel;
        e.xbutton.root = DefaultRootWindow(dpy);
        e.xbutton.x = glutGet(GLUT_WINDOW_WIDTH) - 4;
        e.xbutton.y = glutGet(GLUT_WINDOW_HEIGHT) - 4;
        e.xbutton.button = Button1;
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        e.xbutton.same_screen = True;
        XSendEvent(dpy, panel, False, 0, &e);
    }
    XSync(dpy, False);
    glutSetWindow(mainWindow);
}

TEST_F(SavePicture, ShowsTheSolidsAfterAFrameThatGaveWay) {
    sphereAt(3, 1, 0);
    drawFrame();
    EXPECT_EQ(save(), "");
    int w = 0, h = 0;
    const std::vector<unsigned char> whole = decodedPicture(w, h);
    ASSERT_FALSE(whole.empty());
    clickBesideTheControls();
    // A frame that looks, the main loop not run meanwhile, sees the press.
    beginFrameThatGivesWay();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!givesWay() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(endFrameThatGivesWay());
    EXPECT_FALSE(givesWay()) << "outside a frame";
    EXPECT_EQ(save(), "");
    EXPECT_TRUE(decodedPicture(w, h) == whole) << "data.png lacks what the frame that gave way left out";
    glui_testing::settle();
}

TEST_F(SavePicture, FailurePrintsOneLineAndLeavesWhatWasThere) {
    // A folder under the picture's name makes opening it for writing fail for every user, root
    // included, which a read-only file would not.
    ASSERT_EQ(mkdir("data.png", 0755), 0);
    EXPECT_EQ(save(), "File data.png can not be saved\n");
    struct stat st;
    ASSERT_EQ(stat("data.png", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

using HomeKey = InWindow;

TEST_F(HomeKey, GivesTheStartUpPictureAfterOrbitPanAndZoom) {
    sphereAt(3, 1, 0);
    drawFrame();
    const std::vector<unsigned char> startUp = backBuffer();
    // An orbit, a pan and a zoom, as the drags make them.
    const struct {
        int modifiers;
        int dx, dy;
    } drags[] = {{0, 40, 24}, {GLUT_ACTIVE_SHIFT, -30, 16}, {GLUT_ACTIVE_CTRL, 0, 40}};
    for (const auto& d : drags) {
        // The last position is set to the press point, and the first drag goes to that same point,
        // so the displacement of each gesture is exactly its dx and dy.
        lastX = 500;
        lastY = 300;
        leftPress(d.modifiers, 500, 300);
        dragTo(500, 300);
        dragTo(500 + d.dx, 300 + d.dy);
        // No release is sent; setting the state to idle ends the drag so that the next press
        // starts a new one.
        mouseState = MOUSE_IDLE;
    }
    // Without these checks the test would also pass if the drags had moved nothing.
    ASSERT_NE(cameraAzimuth, START_AZIMUTH);
    ASSERT_NE(cameraElevation, START_ELEVATION);
    ASSERT_NE(cameraDistance, START_DISTANCE);
    ASSERT_NE(panX, 0);
    ASSERT_NE(panY, 0);
    drawFrame();
    ASSERT_NE(backBuffer(), startUp);
    // Other special keys leave the camera where it is.
    const float azimuth = cameraAzimuth;
    for (int key : {GLUT_KEY_LEFT, GLUT_KEY_END, GLUT_KEY_F1, GLUT_KEY_PAGE_UP}) specialKey(key, 0, 0);
    EXPECT_EQ(cameraAzimuth, azimuth);
    specialKey(GLUT_KEY_HOME, 0, 0);
    drawFrame();
    EXPECT_TRUE(backBuffer() == startUp) << "not the start-up picture";
    EXPECT_EQ(scene.size(), 1u) << "nothing else changes";
}

TEST_F(HomeKey, WorksWhileAnAnimationRuns) {
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    cameraAzimuth = 100;
    cameraDistance = 9;
    panX = 30;
    glutSetWindow(mainWindow);
    txField->set_float_val(4);
    transformationsCallback(ID_DO);
    ASSERT_TRUE(support::stepUntil([] { return animStep >= 5 || !animationRunning(); }));
    ASSERT_EQ(animMode, ANIM_DO);
    specialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_EQ(cameraAzimuth, START_AZIMUTH);
    EXPECT_EQ(cameraElevation, START_ELEVATION);
    EXPECT_EQ(cameraDistance, START_DISTANCE);
    EXPECT_EQ(panX, 0);
    EXPECT_EQ(panY, 0);
    EXPECT_EQ(animMode, ANIM_DO) << "the animation runs on";
    ASSERT_TRUE(support::stepUntil([] { return !animationRunning(); }));
    EXPECT_EQ(scene.currentPrimitive()->transformations.front().x, 4);
}

}  // namespace
