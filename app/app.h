// The program's entry: the one place that knows every subsystem.
#pragma once

// Creates the main window, registers its handlers, initialises GL and builds
// the menu and both panels; the caller then enters glutMainLoop.
void startUp(int* argc, char** argv);
