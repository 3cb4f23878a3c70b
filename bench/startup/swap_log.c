/* Preloaded into the programs that the start-up benchmark times: appends
   the monotonic time of every buffer swap to the file that
   QUORLEN_SWAP_LOG names. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable) = NULL;
    static FILE* log = NULL;
    if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    if (!log && getenv("QUORLEN_SWAP_LOG")) log = fopen(getenv("QUORLEN_SWAP_LOG"), "w");
    if (!log) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "%lld %lu\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, (unsigned long)drawable);
    fflush(log);
}
