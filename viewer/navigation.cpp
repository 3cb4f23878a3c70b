// Camera navigation with the left mouse button: orbit, pan and zoom drags,
// and the Shift+Ctrl click that picks.
#include <GL/glut.h>

#include "viewer/viewer.h"

// A left press arms a START state, the first motion event turns it into the running drag, and
// later events move the camera by the distance from lastX and lastY. Release returns to idle. The
// redisplay requested after each event lets loadCamera use the new values.
short mouseState = MOUSE_IDLE;
int lastX = 0;
int lastY = 0;
float pixelScale = 1;

namespace {
constexpr float DRAG_FACTOR = 0.125f;
constexpr float MAX_ELEVATION = 88;
constexpr float MIN_DISTANCE = 2;
}  // namespace

void mouse(int button, int state, int x, int y) {
    if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN && !menuBuilt()) pressBeforeMenu(x, y);
    if (button == GLUT_LEFT_BUTTON) {
        if (state == GLUT_UP)
            mouseState = MOUSE_IDLE;
        else
            leftPress(glutGetModifiers(), x, y);
    }
    glutPostRedisplay();
}

void leftPress(int modifiers, int x, int y) {
    // The whole mask is compared, so Shift with Alt orbits.
    if (modifiers == GLUT_ACTIVE_SHIFT)
        mouseState = PAN_START;
    else if (modifiers == GLUT_ACTIVE_CTRL)
        mouseState = ZOOM_START;
    else if (modifiers == (GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL))
        pick(x, y);
    else
        mouseState = ORBIT_START;
}

void motion(int x, int y) {
    dragTo(x, y);
    glutPostRedisplay();
}

void dragTo(int x, int y) {
    const float dx = (x - lastX) / pixelScale;
    const float dy = (y - lastY) / pixelScale;
    switch (mouseState) {
    // Moves nothing yet: the press stored no position, so dx and dy still span the gap from the
    // previous drag.
    case ORBIT_START: mouseState = ORBIT; break;
    case PAN_START: mouseState = PAN; break;
    case ZOOM_START: mouseState = ZOOM; break;
    case ORBIT:
        cameraAzimuth -= dx * DRAG_FACTOR;
        cameraElevation += dy * DRAG_FACTOR;
        // Below 90, loadCamera can keep +Y as up; from the top view, 90 + 1 becomes 88.
        if (cameraElevation < -MAX_ELEVATION)
            cameraElevation = -MAX_ELEVATION;
        else if (cameraElevation > MAX_ELEVATION)
            cameraElevation = MAX_ELEVATION;
        break;
    case ZOOM:
        // With pixelScale 2, 16 device pixels down give dy 8, 1 unit closer.
        cameraDistance -= dy * DRAG_FACTOR;
        if (cameraDistance < MIN_DISTANCE) cameraDistance = MIN_DISTANCE;
        break;
    case PAN:
        panX += dx * DRAG_FACTOR;
        panY -= dy * DRAG_FACTOR;
        break;
    default: return;  // idle, or no drag of ours
    }
    lastX = x;
    lastY = y;
}
