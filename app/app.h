// The program's entry: the one place above the subsystems, which builds
// the main window with the viewer and both panels on the control layer.
#pragma once

#include <string>

// What the command line asks for. Besides --help, --version and --scale F,
// only GLUT's own options pass: -display NAME, -geometry WxH+X+Y, -iconic,
// -direct, -indirect, -gldebug and -sync.
struct CommandLine {
    enum Action { RUN, HELP, VERSION, REFUSE };
    Action action = RUN;
    std::string refusal;  // why, for a refusal: the line after "quorlen: "
    float scale = 0;      // of --scale; 0 when not given
    const char* display = nullptr;  // the last -display's; null: $DISPLAY
};

// Reads the arguments from left to right: the first --help, --version or
// wrong argument decides.
CommandLine readCommandLine(int argc, char** argv);
// Takes the program's own options out of argv, leaving GLUT's.
void dropOwnOptions(int* argc, char** argv);

// The screen that the window opens on.
struct Desk {
    float scale = 1;  // Xft.dpi / 96 in quarters, 0.5 to 4; 1 where it is not set
    int screenWidth = 0;  // 0 when the display cannot be opened
    int screenHeight = 0;
};

// The desk of the X display of that name (null: $DISPLAY).
Desk readDesk(const char* displayName);
// The scale that an X resource database in text form gives.
float scaleOfResources(const char* resources);

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// 1000 x 768 at (50, 50) at scale 1, its size scaled; on a screen too small
// for it the largest window that fits, at the same place while that leaves
// it at least half the screen. A screen size of 0 fits anything.
WindowPlace defaultWindow(float scale, int screenWidth, int screenHeight);

// Creates the main window, registers its handlers, initialises GL and builds
// the menu and both panels; the caller then enters glutMainLoop. The
// arguments are those of readCommandLine, one that runs.
void startUp(int* argc, char** argv);

// Ends the process at once with status 1 and one line on standard error when
// the display connection or the main window (current now) goes away.
void endOnLostDisplay();
// Makes a write beyond a file-size limit fail with EFBIG instead of ending
// the process with SIGXFSZ.
void failWritesOverSizeLimit();
