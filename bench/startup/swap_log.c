/* Preloaded into the programs that the start-up benchmark times: after every
   buffer swap, appends to the file that QUORLEN_SWAP_LOG names the monotonic
   time of the swap and a hash of what the window shows then (its top-level
   window with every subwindow, read back from the X server). The time that
   the reading back takes is left out of the times of the swaps after it, so
   that the program is timed as it runs without this. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static Window topLevel(Display* display, Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = NULL;
        unsigned int n = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &n)) return w;
        if (children) XFree(children);
        if (parent == root || !parent) return w;
        w = parent;
    }
}

static int ignoreError(Display* display, XErrorEvent* e) {
    (void)display;
    (void)e;
    return 0;
}

/* FNV-1a of the pixels; 0 when the window cannot be read (X refuses a window
   that is not all on the screen). */
static uint64_t shownHash(Display* display, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable) return 0;
    XSync(display, False);
    int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    XImage* image = XGetImage(display, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(before);
    if (!image) return 0;
    uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < image->height; y++) {
        const unsigned char* row = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
        const int bytes = image->width * image->bits_per_pixel / 8;
        for (int i = 0; i < bytes; i++) h = (h ^ row[i]) * 1099511628211ULL;
    }
    XDestroyImage(image);
    return h;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable) = NULL;
    static FILE* log = NULL;
    static long long unseen = 0; /* ns spent here reading back so far */
    if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    const long long swapped = nowNs();
    if (!log && getenv("QUORLEN_SWAP_LOG")) log = fopen(getenv("QUORLEN_SWAP_LOG"), "w");
    if (!log) return;
    const uint64_t hash = shownHash(display, topLevel(display, (Window)drawable));
    fprintf(log, "%lld %lu %llu\n", swapped - unseen, (unsigned long)drawable, (unsigned long long)hash);
    fflush(log);
    unseen += nowNs() - swapped;
}
