// GLX's side of the control layer's and the 3D view's drawing: the panels'
// subwindows sharing one GL context, and the buffers sized to a window at
// once.
#include <GL/glx.h>

#include <map>

#include "platform/platform.h"

namespace {

// Subwindows of one frame buffer configuration draw in the first one's GL
// context: the driver then builds what the panels draw with (its shaders
// above all) once, not again for each window's first frame. GLUT still
// makes and destroys a context of each window's own (one shared through
// GLUT would be destroyed twice), and that context is current between
// frames. The shared context reads from the first window while it draws in
// another: Mesa frees a window's buffers once no context is bound to it.
struct Drawing {
    Display* display = nullptr;
    GLXDrawable window = 0;
    GLXDrawable home = 0;  // the first window, whose context it is
    GLXContext own = nullptr;
    GLXContext shared = nullptr;
};
std::map<int, Drawing> firstDrawings;  // by frame buffer configuration
std::map<int, Drawing> drawings;       // by GLUT window, where not its own

}  // namespace

void shareContextOfNewWindow(int id) {
    Drawing d;
    d.display = glXGetCurrentDisplay();
    d.window = glXGetCurrentDrawable();
    d.own = glXGetCurrentContext();
    int config = 0;
    if (!d.display || !d.own || glXQueryContext(d.display, d.own, GLX_FBCONFIG_ID, &config) != Success) return;
    auto first = firstDrawings.find(config);
    if (first == firstDrawings.end()) {
        firstDrawings[config] = d;
        return;
    }
    d.home = first->second.window;
    d.shared = first->second.own;
    drawings[id] = d;
}

void beginSharedDrawing(int window) {
    const auto d = drawings.find(window);
    if (d != drawings.end())
        glXMakeContextCurrent(d->second.display, d->second.window, d->second.home, d->second.shared);
}

void endSharedDrawing(int window) {
    const auto d = drawings.find(window);
    if (d != drawings.end())
        glXMakeContextCurrent(d->second.display, d->second.window, d->second.window, d->second.own);
}

void currentWindowSize(int& width, int& height) {
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    width = height = 0;
    if (!d || !window || !XGetGeometry(d, window, &root, &x, &y, &w, &h, &border, &depth)) return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

void sizeDrawableNow() {
    // The driver sizes its buffers to the window at the first GL call after a
    // swap, and keeps that size until the next swap: a frame after a resize
    // whose sizing came earlier (at a switch of GLUT windows after the swap)
    // is drawn into buffers of the old size, misplaced; after a time larger
    // than GL can draw, into buffers too large to draw. Bound to another
    // drawable and back, the context asks the window's size at once.
    // One spare drawable for each frame buffer configuration.
    static std::map<int, GLXPbuffer> spares;
    Display* d = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    GLXContext context = glXGetCurrentContext();
    if (!d || !window || !context) return;
    int id = 0;
    glXQueryContext(d, context, GLX_FBCONFIG_ID, &id);
    GLXPbuffer& spare = spares[id];
    if (!spare) {
        const int config[] = {GLX_FBCONFIG_ID, id, None};
        int n = 0;
        GLXFBConfig* configs = glXChooseFBConfig(d, DefaultScreen(d), config, &n);
        if (!configs) return;
        const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
        if (n > 0) spare = glXCreatePbuffer(d, configs[0], size);
        XFree(configs);
        if (!spare) return;
    }
    glXMakeContextCurrent(d, spare, spare, context);
    glXMakeContextCurrent(d, window, window, context);
}
