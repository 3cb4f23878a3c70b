// The Win32 side of the display: the screen's size and density from GDI, a
// waiting press from the thread's message queue. Windows tells a lost
// display or a closed window through freeglut's own paths, and its GL
// drivers size their buffers and share nothing that the X side mends.
#include <windows.h>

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

bool pressWaits() {
    // Only the presses: the motion and the release of a drag that began
    // before the frame are no reason to give way. PM_NOREMOVE leaves the
    // queue as it was.
    static const UINT presses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN};
    MSG message;
    for (UINT press : presses)
        if (PeekMessageW(&message, nullptr, press, press, PM_NOREMOVE)) return true;
    return false;
}

void reportLostDisplayTo(void (*)(const char*)) {}

void ignoreFileSizeLimit() {}

void shareContextOfNewWindow(int) {}

void beginSharedDrawing(int) {}

void endSharedDrawing(int) {}

void sizeDrawableNow() {}

std::string fontFile(const char* name) {
    // Beside the program: its folder is the start of its own path.
    char path[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = n > 0 && n < sizeof path ? std::string(path, n) : std::string();
    const std::string::size_type slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "\\" + name;
}
