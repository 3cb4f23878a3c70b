// The Win32 side of the display: the screen's size and density from GDI, the
// presses and releases waiting in the thread's message queue. Windows tells
// a lost display or a closed window through freeglut's own paths, and its
// GL drivers size their buffers and share nothing that the X side mends;
// no second GL thread either.
#include <windows.h>

#include <initializer_list>

#include "platform/platform.h"

ScreenFacts readScreen(const char*) {
    // Without this, Windows draws the program at 96 dpi and stretches it,
    // blurred, on a dense screen: the program scales itself instead.
    SetProcessDPIAware();
    ScreenFacts screen;
    screen.opened = true;
    screen.width = GetSystemMetrics(SM_CXSCREEN);
    screen.height = GetSystemMetrics(SM_CYSCREEN);
    if (HDC dc = GetDC(nullptr)) {
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
        // 96 is what Windows says when nothing is set.
        screen.dpi = dpi > 0 ? dpi : 0;
    }
    return screen;
}

WaitingInput waitingInput() {
    // PM_NOREMOVE leaves the queue as it was.
    auto waits = [](std::initializer_list<UINT> kinds) {
        MSG message;
        for (UINT kind : kinds)
            if (PeekMessageW(&message, nullptr, kind, kind, PM_NOREMOVE)) return true;
        return false;
    };
    WaitingInput w;
    w.buttonPress = waits({WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN});
    w.keyPress = waits({WM_KEYDOWN, WM_SYSKEYDOWN});
    w.buttonRelease = waits({WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP});
    return w;
}

void reportLostDisplayTo(void (*)(const char*)) {}

void ignoreFileSizeLimit() {}

void shareContextOfNewWindow(int) {}

void beginSharedDrawing(int) {}

void endSharedDrawing(int) {}

void sizeDrawableNow() {}

void currentWindowSize(int& width, int& height) {
    RECT r{};
    const HDC dc = wglGetCurrentDC();
    if (!dc || !GetClientRect(WindowFromDC(dc), &r)) r = RECT{};
    width = r.right - r.left;
    height = r.bottom - r.top;
}

bool alongsideInOwnContext(const std::function<void()>&, const std::function<void()>&) { return false; }

std::string fontFile(const char* name) {
    // Beside the program: its folder is the start of its own path.
    char path[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = n > 0 && n < sizeof path ? std::string(path, n) : std::string();
    const std::string::size_type slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "\\" + name;
}
