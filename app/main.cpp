/*
 * Turns the command line into either a short answer with an exit status or the running program.
 * The action that readCommandLine returns decides: help and version go through print, the exercise
 * check supplies its own status, and a refusal goes to standard error. Only a run leaves the
 * switch; it shows its notice, if there is one, and startUp then creates the window and handlers
 * that glutMainLoop needs.
 */
#include <GL/glut.h>

#include <cstdio>

#include "app/app.h"

namespace {

// The scale range and the default size and place are also constants in command_line.cpp and
// desk.cpp; change them together.
const char HELP[] =
    "Usage: quorlen [OPTION]...\n"
    "Learn 3D transformations: build a scene of solids, transform them and\n"
    "watch the matrices.\n"
    "\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "  --check-exercises    read exercises.txt of this folder, print its exercises\n"
    "                       or why it is refused, and exit\n"
    "  --scale F            draw the panels and size the window F times as large\n"
    "                       (0.5 to 4; by default Xft.dpi / 96, else 1)\n"
    "\n"
    "GLUT's options:\n"
    "  -display NAME        the X display to use\n"
    "  -geometry WxH+X+Y    size and place of the main window\n"
    "                       (by default 1000x768+50+50, made smaller to fit the screen)\n"
    "  -iconic              start iconified\n"
    "  -direct, -indirect   ask for a direct or an indirect rendering context\n"
    "  -gldebug             report OpenGL errors after each frame\n"
    "  -sync                talk to the X server synchronously\n"
    "\n"
    "The scene is saved to data.save and exported to data.c, and the menu's\n"
    "Save picture writes the view to data.png, all in the current working\n"
    "folder. An exercises.txt there replaces the built-in exercises.\n"
    "See quorlen(1).\n";

// A full disk or a closed pipe must not pass for success.
int print(const char* text) {
    // fputs may only fill the buffer, so the flush is what brings a write error out here, while
    // the status can still report it.
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("quorlen: cannot write to standard output");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before GLUT opens a display, so that they need none and a
    // wrong argument opens no window.
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::HELP: return print(HELP);
    case CommandLine::VERSION: return print("quorlen " QUORLEN_VERSION "\n");
    case CommandLine::CHECK_EXERCISES: return checkExercises();
    case CommandLine::REFUSE:
        std::fprintf(stderr, "quorlen: %s\nTry 'quorlen --help' for more information.\n", line.refusal.c_str());
        // Status 2 tells a wrong command line from the 1 of a failed check or write.
        return 2;
    case CommandLine::RUN: break;
    }
    if (!line.notice.empty()) std::fprintf(stderr, "quorlen: %s\n", line.notice.c_str());
    // startUp reads the same arguments again, so argv must reach it unchanged.
    startUp(&argc, argv);
    glutMainLoop();
    return 0;
}
