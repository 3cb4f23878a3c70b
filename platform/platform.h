// What differs between Linux (POSIX and X) and Windows, behind one set of
// calls: each has a POSIX and X side and a Win32 side, and every other file
// of the program is the same on both.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// How replacing a file ended.
enum class Replacement {
    DONE,       // the new content is in place and on the disk
    UNTOUCHED,  // nothing was written: the old file is as it was
    PUT_BACK,   // a direct write failed and the old content was put back
    LOST,       // a direct write failed, and so did putting the old back
};

// Replaces the file `name` by what `body` writes to the stream it is given
// (false: the body failed), so that a failure leaves the old file whole:
// the content goes to a temporary file in the same folder, which is flushed
// to disk and then put in place of the old one in one step, also over a
// file that another program holds open for reading. In a folder that takes
// no new file, an existing file is written directly, its old content held
// in memory and put back if the write fails. A target that a plain
// fopen(name, "w") could not open, one that is not a regular file, and a new
// file in a folder that takes none all fail, untouched. The body does not
// run when nothing can be written.
Replacement replaceFile(const char* name, const std::function<bool(FILE*)>& body);

// Opens a file for reading without waiting: a pipe or a device in its place
// opens at once. Null when it cannot be opened, with errno saying why
// (ENOENT for a file that is not there).
FILE* openWithoutWaiting(const char* name);
// Whether a stream opened on a file is on anything but a regular file, which
// may never end or read as empty. Streams of openMemory are regular.
bool onIrregularFile(FILE* file);
// A stream that reads the `size` bytes at `data`, which stay unchanged while
// it is open; null when it cannot be had. Closed with fclose.
FILE* openMemory(const char* data, std::size_t size);

// While one lives, this thread writes and reads numbers in the C locale
// (a decimal point), whatever the process's locale.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    void* previous;
};
// strtof in the C locale, of a string that ends with a zero byte.
float classicStrtof(const char* text);

// The screen that the window will open on, asked before it opens.
struct ScreenFacts {
    bool opened = false;  // whether the display could be reached
    int width = 0;
    int height = 0;
    double dpi = 0;  // what the desktop asks to be drawn at; 0 where it asks nothing
};
// The screen of the display of that name (null: the default one).
ScreenFacts readScreen(const char* displayName);

// Which presses and releases wait for the current GLUT window's process,
// its events left queued as they were.
struct WaitingInput {
    bool buttonPress = false;
    bool keyPress = false;
    bool buttonRelease = false;
};
WaitingInput waitingInput();

// From here on, a lost connection to the display or a main window that is
// gone calls `end` with what happened, which does not return. Where the
// system tells neither apart from a quit, nothing.
void reportLostDisplayTo(void (*end)(const char* what));
// A write past the file-size limit then fails like one on a full disk
// instead of ending the process.
void ignoreFileSizeLimit();

// The current GLUT window, a subwindow just made, draws in the GL context of
// the first window of its frame buffer configuration, so that what the
// driver builds for one panel serves all; between beginSharedDrawing and
// endSharedDrawing of its window. Where contexts cost little, each draws in
// its own.
void shareContextOfNewWindow(int window);
void beginSharedDrawing(int window);
void endSharedDrawing(int window);
// Makes the driver size the current window's buffers to the window now,
// not at the next swap.
void sizeDrawableNow();
// The current window's size as the window system has it now, in one
// request (GLUT asks twice for each of width and height).
void currentWindowSize(int& width, int& height);

// Runs `there` on a thread of its own, with a GL context of its own current
// (same driver as the calling thread's, sharing nothing), while this thread
// runs `here`; returns once both have ended, true. The thread starts at the
// first call, from a thread whose context is current, and ends at exit.
// False, with nothing run, where it cannot be had: no direct context, no
// pbuffer, a second connection refused; and always on Windows, where the
// callers compute both on their own thread.
bool alongsideInOwnContext(const std::function<void()>& there, const std::function<void()>& here);

// Where the font file of that name is: on Linux where Debian's fonts-dejavu
// puts it, on Windows beside the program.
std::string fontFile(const char* name);
