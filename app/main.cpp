#include <GL/glut.h>

#include <cstdio>
#include <cstring>

#include "app/app.h"

namespace {

const char HELP[] =
    "Usage: quorlen [--help | --version] [GLUT options]\n"
    "Learn 3D transformations: build a scene of solids, transform them and\n"
    "watch the matrices.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Every other argument goes to GLUT, e.g. -display :1 or -geometry 800x600.\n"
    "The scene is saved to data.save and exported to data.c, both in the\n"
    "current working folder. See quorlen(1).\n";

// --help and --version answer before GLUT opens a display, so they work
// without one. Returns the exit status, or -1 to go on and start the program.
int answerInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* text = nullptr;
        if (std::strcmp(argv[i], "--help") == 0) text = HELP;
        if (std::strcmp(argv[i], "--version") == 0) text = "quorlen " QUORLEN_VERSION "\n";
        if (text == nullptr) continue;
        // A full disk or a closed pipe must not pass for success.
        if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
            std::perror("quorlen: cannot write to standard output");
            return 1;
        }
        return 0;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = answerInfoOption(argc, argv); status >= 0) return status;
    startUp(&argc, argv);
    glutMainLoop();
    return 0;
}
