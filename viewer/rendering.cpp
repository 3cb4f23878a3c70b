// The 3D view of the main window: fixed GL state, projection, and the frame
// rebuilt from the scene model and the view state on every redisplay.
#include <GL/glut.h>

#include <cmath>
#include <map>

#include "platform/platform.h"
#include "scene/scene.h"
#include "viewer/viewer.h"

int mainWindow = 0;
int showAxis = 1;
int showFloor = 1;
int showLocalAxes = 0;
float cameraAzimuth = START_AZIMUTH;
float cameraElevation = START_ELEVATION;
float cameraDistance = START_DISTANCE;
float panX = 0;
float panY = 0;
double aspect = 0;
void (*viewShown)() = nullptr;
void (*viewDrawn)() = nullptr;

namespace {
// The window's size as reshape last set the view up for it.
int viewWidth = -1;
int viewHeight = -1;
}  // namespace

void initGLState() {
    static const GLfloat ambientLight[] = {0.4f, 0.4f, 0.4f, 1};
    // Given once while the modelview matrix is the identity, so the light
    // stays put relative to the camera.
    static const GLfloat lightPosition[] = {3, 2, 5, 1};
    static const GLfloat lightDiffuse[] = {0.6f, 0.6f, 0.6f, 1};
    static const GLfloat lightSpecular[] = {0.1f, 0.1f, 0.1f, 1};
    static const GLfloat materialColour[] = {0.7f, 0.7f, 0.7f, 1};
    static const GLfloat materialSpecular[] = {0.2f, 0.2f, 0.2f, 1};
    static const GLfloat materialShininess[] = {50};

    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearColor(0, 0, 0, 0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.2f);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, materialColour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, materialShininess);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void reshape(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    sizeBuffersNow();
    glViewport(0, 0, width, height);
    // A zero-height (minimised) window has no aspect ratio: keep the last
    // good projection until a real size arrives.
    if (height <= 0) return;
    aspect = static_cast<double>(width) / height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE);
}

void eyePosition(float& x, float& y, float& z) {
    // Straight above or below: exactly, as the top view's up relies on.
    if (std::fabs(cameraElevation) >= 90) {
        x = z = 0;
        y = cameraElevation > 0 ? cameraDistance : -cameraDistance;
        return;
    }
    const float a = cameraAzimuth * float(PI) / 180;
    const float e = cameraElevation * float(PI) / 180;
    const float r = cameraDistance;
    x = r * std::cos(e) * std::sin(a);
    y = r * std::sin(e);
    z = r * std::cos(e) * std::cos(a);
}

void loadCamera() {
    glLoadIdentity();
    // Before the viewing transformation, so the pan acts in eye space.
    glTranslatef(panX / 10, panY / 10, 0);
    float x, y, z;
    eyePosition(x, y, z);
    if (std::fabs(cameraElevation) < 90) {
        gluLookAt(x, y, z, 0, 0, 0, 0, 1, 0);
        return;
    }
    // Looking along Y, +Y cannot be up: the screen's up is where an orbit
    // up to here would have left it, away from the azimuth's side.
    const float a = cameraAzimuth * float(PI) / 180;
    const float toward = cameraElevation > 0 ? -1.0f : 1.0f;
    gluLookAt(x, y, z, 0, 0, 0, toward * std::sin(a), 0, toward * std::cos(a));
}

void viewFrom(int key, bool opposite) {
    switch (key) {
    case '1': cameraAzimuth = opposite ? 180 : 0, cameraElevation = 0; break;
    case '3': cameraAzimuth = opposite ? -90 : 90, cameraElevation = 0; break;
    case '7': cameraAzimuth = 0, cameraElevation = opposite ? -90 : 90; break;
    default: break;
    }
}

void resetCamera() {
    cameraAzimuth = START_AZIMUTH;
    cameraElevation = START_ELEVATION;
    cameraDistance = START_DISTANCE;
    panX = 0;
    panY = 0;
}

void drawView() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    loadCamera();
    if (showFloor) drawFloor();
    if (showAxis) {
        if (showGuides)
            drawGuideAxes();
        else
            drawAxes();
    }
    renderScene();
    if (showGuides) drawGuides();
    if (showLocalAxes) drawLocalAxes();
    drawGhosts();
    if (showGuides) drawGuideLabels();
    drawTargetAxisLabels();
}

void display() {
    // The control layer holds back the reshape of a window larger than GL
    // can draw until it has made it smaller: a frame at that size would have
    // the driver size its buffers to it, and llvmpipe crashes drawing there.
    int width, height;
    currentWindowSize(width, height);
    if (width != viewWidth || height != viewHeight) return;
    // A frame that gave way to a click on a panel is not shown: the panel
    // takes the click first, and the frame is drawn again.
    beginFrameThatGivesWay();
    drawView();
    if (endFrameThatGivesWay()) {
        glutPostRedisplay();
        return;
    }
    if (viewDrawn) viewDrawn();
    glutSwapBuffers();
    if (viewShown) viewShown();
}

void sizeBuffersNow() { sizeDrawableNow(); }

void renderScene() {
    for (const Primitive& p : scene) {
        if (givesWay()) return;
        if (isHidden(p)) continue;
        if (scene.isCurrent(p))
            glColor3fv(CURRENT_SOLID_COLOUR);
        else
            glColor3f(1, 1, 1);
        glPushMatrix();
        p.applyTransformations();
        p.drawSolid();
        glPopMatrix();
    }
}

void drawAxes() {
    glDisable(GL_LIGHTING);
    glLineWidth(2);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex3i(-100, 0, 0);
    glVertex3i(100, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3i(0, -100, 0);
    glVertex3i(0, 100, 0);
    glColor3f(0, 0, 1);
    glVertex3i(0, 0, -100);
    glVertex3i(0, 0, 100);
    glEnd();
    glLineWidth(1);
    glEnable(GL_LIGHTING);
}

// A grid line from j = first to last: along Z (x = i) or, swapped, along X
// (z = i).
static void drawGridLine(bool alongX, int i, int first, int last) {
    glBegin(GL_LINE_STRIP);
    for (int j = first; j <= last; j++) {
        glNormal3f(0, 1, 0);
        if (alongX)
            glVertex3i(j, 0, i);
        else
            glVertex3i(i, 0, j);
    }
    glEnd();
}

// One family of grid lines: along Z (x = i) or, swapped, along X (z = i).
static void drawGridLines(bool alongX) {
    for (int i = -100; i < 100; i++) {
        // The lines through the origin would hide the axes; the guides'
        // axes are short, and the grid goes on beyond their arrowheads.
        if (i == 0 && showAxis) {
            if (showGuides) {
                const int end = static_cast<int>(GUIDE_AXIS_LENGTH);
                drawGridLine(alongX, i, -100, -end);
                drawGridLine(alongX, i, end, 99);
            }
            continue;
        }
        drawGridLine(alongX, i, -100, 99);
    }
}

void drawFloor() {
    glColor3f(0.75f, 0.75f, 0.75f);
    drawGridLines(false);
    drawGridLines(true);
}
