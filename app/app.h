// The program's entry: the one place above the subsystems, which builds
// the main window with the viewer and both panels on the control layer.
#pragma once

#include <string>

// A -geometry value as X reads it, [=][W][xH][{+-}X[{+-}Y]]: a size, a
// place or both.
struct Geometry {
    bool given = false;
    int width = 0;  // 0: not given
    int height = 0;
    bool placedX = false;
    bool placedY = false;
    int x = 0;  // from the left, or with fromRight from the right edge
    int y = 0;
    bool fromRight = false;
    bool fromBottom = false;
    bool found = false;  // whether the last text read had any of it
};

// Reads a -geometry value, the whole text, as XParseGeometry does; a text
// in which X finds nothing leaves the geometry as it was (found false);
// false for a size of 0 or less. Numbers saturate at 1000000.
bool readGeometry(const char* text, Geometry& geometry);

// What the command line asks for. Besides --help, --version,
// --check-exercises and --scale F, only GLUT's own options pass: -display
// NAME, -geometry WxH+X+Y, -iconic, -direct, -indirect, -gldebug and -sync.
struct CommandLine {
    enum Action { RUN, HELP, VERSION, CHECK_EXERCISES, REFUSE };
    Action action = RUN;
    std::string refusal;            // why, for a refusal: the line after "quorlen: "
    std::string notice;             // for a run, a line to say first, after "quorlen: "
    float scale = 0;                // of --scale; 0 when not given
    const char* display = nullptr;  // the last -display's; null: $DISPLAY
    Geometry geometry;              // the last -geometry's
};

// Reads the arguments from left to right: the first --help, --version,
// --check-exercises or wrong argument decides.
CommandLine readCommandLine(int argc, char** argv);
// Takes the program's own options out of argv, leaving GLUT's; -geometry
// is the program's too, for startUp fits it to the screen.
void dropOwnOptions(int* argc, char** argv);

// The screen that the window opens on.
struct Desk {
    bool opened = false;  // whether the display could be opened
    float scale = 1;      // the desktop's, as scaleOfDpi gives it; 1 where it sets none
    int screenWidth = 0;  // 0 when the display cannot be opened
    int screenHeight = 0;
};

// The desk of the X display of that name (null: $DISPLAY).
Desk readDesk(const char* displayName);
// The scale of a screen of that density (dots per inch): dpi / 96 in
// quarters, 0.5 to 4; 1 for 0, no density asked for.
float scaleOfDpi(double dpi);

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
// The window of a -geometry: what it gives, the rest from the default
// window. A size larger than the screen is fitted as the default is; an
// offset from the right or bottom counts from that edge of the screen.
WindowPlace geometryWindow(const Geometry& geometry, float scale, int screenWidth, int screenHeight);

// Reads "exercises.txt" of the working folder as the Exercise rollout does
// and prints each exercise's number, task, solid and target matrix, or why
// the file is refused (or that there is none); 0 when it is read, else 1.
// Needs no display.
int checkExercises();

// Creates the main window, registers its handlers, initialises GL and builds
// the menu and both panels; the caller then enters glutMainLoop. The
// arguments are those of readCommandLine, one that runs.
void startUp(int* argc, char** argv);

// Ends the process with status 1 and one line on standard error: no X
// display of that name (null: $DISPLAY) could be opened.
[[noreturn]] void endForNoDisplay(const char* displayName);
// Ends the process at once with status 1 and one line on standard error when
// the display connection or the main window (current now) goes away.
void endOnLostDisplay();
// Makes a write beyond a file-size limit fail with EFBIG instead of ending
// the process with SIGXFSZ.
void failWritesOverSizeLimit();
