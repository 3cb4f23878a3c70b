// A thread with a GL context of its own, for a product of GL's that the main
// thread would otherwise compute after its own: two folds of a million steps
// then take the time of one. The context shares nothing and draws nothing:
// its own X connection, a pbuffer of one pixel. It starts at the first call
// and ends at exit, released before its connection closes.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace {

// What GL says it is, so that both contexts compute with the same code.
std::string glIdentity() {
    std::string id;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const GLubyte* text = glGetString(name);
        if (!text) return std::string();
        id += reinterpret_cast<const char*>(text);
        id += '\n';
    }
    return id;
}

struct Worker {
    Display* display = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
    std::string identity;  // of the main thread's context
    pid_t process = 0;     // a forked child has no such thread
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    bool answered = false;  // whether the thread has said if it can serve
    bool serving = false;
    bool ending = false;
    const std::function<void()>* job = nullptr;
};

enum class Start { UNTRIED, STARTED, FAILED };
Start start = Start::UNTRIED;
// Made once and never freed: exit handlers may still use it.
Worker* worker = nullptr;

void serve(Worker* w) {
    bool can = glXMakeContextCurrent(w->display, w->pbuffer, w->pbuffer, w->context) && glIdentity() == w->identity;
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        w->answered = true;
        w->serving = can;
    }
    w->done.notify_all();
    std::unique_lock<std::mutex> lock(w->mutex);
    while (can) {
        w->wake.wait(lock, [w] { return w->job || w->ending; });
        if (w->ending) break;
        lock.unlock();
        (*w->job)();
        lock.lock();
        w->job = nullptr;
        w->done.notify_all();
    }
    lock.unlock();
    glXMakeContextCurrent(w->display, None, None, nullptr);
}

// X errors of the worker's own requests mean only that it cannot be had;
// the program's handler would take them for a lost window and end it.
bool xFailed = false;
int noteXError(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

void release(Worker* w) {
    XErrorHandler previous = XSetErrorHandler(noteXError);
    if (w->context) glXDestroyContext(w->display, w->context);
    if (w->pbuffer) glXDestroyPbuffer(w->display, w->pbuffer);
    XSync(w->display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(w->display);
    w->display = nullptr;
}

void endWorker() {
    Worker* w = worker;
    if (!w || !w->display || w->process != getpid()) return;
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        w->ending = true;
    }
    w->wake.notify_all();
    w->thread.join();
    release(w);
}

bool startWorker() {
    Display* mainDisplay = glXGetCurrentDisplay();
    GLXContext mainContext = glXGetCurrentContext();
    // An indirect context computes in the X server, a round trip a call.
    if (!mainDisplay || !mainContext || !glXIsDirect(mainDisplay, mainContext)) return false;
    auto* w = new Worker;
    w->identity = glIdentity();
    w->process = getpid();
    w->display = w->identity.empty() ? nullptr : XOpenDisplay(DisplayString(mainDisplay));
    if (!w->display) {
        delete w;
        return false;
    }
    xFailed = false;
    XErrorHandler previous = XSetErrorHandler(noteXError);
    const int wanted[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int n = 0;
    if (GLXFBConfig* configs = glXChooseFBConfig(w->display, DefaultScreen(w->display), wanted, &n)) {
        const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
        if (n > 0) w->pbuffer = glXCreatePbuffer(w->display, configs[0], size);
        if (w->pbuffer) w->context = glXCreateNewContext(w->display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        XFree(configs);
    }
    XSync(w->display, False);
    XSetErrorHandler(previous);
    bool serving = !xFailed && w->context && glXIsDirect(w->display, w->context);
    if (serving) {
        w->thread = std::thread(serve, w);
        pthread_setname_np(w->thread.native_handle(), "quorlen-gl");
        std::unique_lock<std::mutex> lock(w->mutex);
        w->done.wait(lock, [w] { return w->answered; });
        serving = w->serving;
        lock.unlock();
        if (!serving) w->thread.join();
    }
    if (!serving) {
        release(w);
        delete w;
        return false;
    }
    worker = w;
    std::atexit(endWorker);
    return true;
}

}  // namespace

bool alongsideInOwnContext(const std::function<void()>& there, const std::function<void()>& here) {
    // Tried once, from a thread with a context to match.
    if (start == Start::UNTRIED && glXGetCurrentContext()) start = startWorker() ? Start::STARTED : Start::FAILED;
    if (start != Start::STARTED) return false;
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        worker->job = &there;
    }
    worker->wake.notify_all();
    // `there` lives on this thread's stack: even if `here` throws, the
    // worker ends it first.
    struct Await {
        ~Await() {
            std::unique_lock<std::mutex> lock(worker->mutex);
            worker->done.wait(lock, [] { return !worker->job; });
        }
    } await;
    here();
    return true;
}
