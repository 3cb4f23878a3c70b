// The control layer's costs on the program's own panels: one redraw of the
// primitives panel against a bare frame of the same subwindow (both finished
// with glFinish), how long a burst of queued clicks on its radio buttons
// takes to apply against one redraw, and the CPU that the program takes at
// rest against a bare GLUT program's. Prints
// "BENCH|figure|project|baseline|ratio|target".
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <map>
#include <string>

#include "app/app.h"
#include "panels/panels.h"
#include "solids/solids.h"
#include "support/support.h"

namespace {

const int REST_MS = 5000;
const int BURST_CLICKS = 30;

GLUI* panel = nullptr;
GLUI_Control* radios[2] = {};

void BM_PanelRedraw(benchmark::State& state) {
    for (auto _ : state) {
        glui_testing::redraw(panel);
        glFinish();
    }
}

// From the last of a burst of clicks on the first two solids' radio
// buttons in turns, all queued, to the moment the panel's queue is empty:
// every press and release applied, each choice called back.
void BM_QueuedClicks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Chosen first: the one that the burst's last click does not choose.
        glui_testing::click(radios[BURST_CLICKS % 2]);
        glui_testing::settle();
        for (int i = 0; i < BURST_CLICKS; i++) glui_testing::click(radios[i % 2]);
        state.ResumeTiming();
        while (glui_testing::queued(panel) > 0) glutMainLoopEvent();
        state.PauseTiming();
        glui_testing::settle();
        if (primitiveType != (BURST_CLICKS - 1) % 2) state.SkipWithError("the last click was not called back");
        state.ResumeTiming();
    }
}

// The least a redraw of that subwindow costs: clear and swap.
void BM_BareFrame(benchmark::State& state) {
    glutSetWindow(panel->get_glut_window_id());
    for (auto _ : state) {
        glClearColor(0.8f, 0.8f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        glFinish();
    }
}

class Collect : public benchmark::ConsoleReporter {
public:
    Collect() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
    }
};

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

bool restWithPanels = false;
double restCpu = 0;
long restFrames = 0;
std::chrono::steady_clock::time_point restClock;

long panelFrames() {
    if (!restWithPanels) return 0;
    long frames = 0;
    for (GLUI* window : GLUI_Master.windows()) frames += glui_testing::frames(window);
    return frames;
}

void endRest(int) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - restClock).count();
    std::printf("REST %.6f %ld\n", (cpuSeconds() - restCpu) / wall, panelFrames() - restFrames);
    std::fflush(stdout);
    std::exit(0);
}

void startRest(int) {
    restCpu = cpuSeconds();
    restFrames = panelFrames();
    restClock = std::chrono::steady_clock::now();
    glutTimerFunc(REST_MS, endRest, 0);
}

void bareDisplay() {
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

// In a child process: the program, or a bare main window, left alone in
// glutMainLoop for REST_MS once it has settled; prints the share of a core
// that it used and the frames the panels drew meanwhile.
int rest(bool withPanels) {
    int argc = 1;
    char name[] = "glui_bench";
    char* argv[] = {name, nullptr};
    restWithPanels = withPanels;
    if (withPanels) {
        startUp(&argc, argv);
    } else {
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(1000, 768);
        glutCreateWindow("GluiBenchBare");
        glutDisplayFunc(bareDisplay);
    }
    glutTimerFunc(1500, startRest, 0);
    glutMainLoop();
    return 1;
}

// Runs this program's rest mode and reads its figures.
bool measureRest(const char* mode, double& cpu, long& frames) {
    std::string command = "/proc/" + std::to_string(getpid()) + "/exe --rest " + mode;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "REST %lf %ld", &cpu, &frames) == 2) found = true;
    return pclose(child) == 0 && found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--rest")) return rest(!std::strcmp(argv[2], "panels"));

    if (!support::startProgram("glui_bench")) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    panel = primitivesPanel;
    for (int i = 0; i < 2; i++) radios[i] = glui_testing::find(panel, SOLIDS[i].name);
    benchmark::RegisterBenchmark("panel_redraw", BM_PanelRedraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("queued_clicks", BM_QueuedClicks)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_frame", BM_BareFrame)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    double redraw = collect.ms["panel_redraw"], bare = collect.ms["bare_frame"];
    std::printf("BENCH|glui panel redraw (ms)|%.3f|%.3f|%.2f|< 5 ms\n", redraw, bare, bare > 0 ? redraw / bare : 0);
    double burst = collect.ms["queued_clicks"];
    std::printf("BENCH|glui %d queued clicks applied (ms)|%.3f|%.3f|%.1f|<= 35 redraws\n", BURST_CLICKS, burst, redraw,
                redraw > 0 ? burst / redraw : 0);
    std::fflush(stdout);

    double cpu = 0, bareCpu = 0;
    long frames = 0, bareFrames = 0;
    if (!measureRest("panels", cpu, frames) || !measureRest("bare", bareCpu, bareFrames)) {
        std::fprintf(stderr, "rest measurement failed\n");
        return 1;
    }
    char ratio[32] = "-";
    if (bareCpu > 0) std::snprintf(ratio, sizeof ratio, "%.2f", cpu / bareCpu);
    std::printf("BENCH|glui CPU at rest over 5 s (%% of a core)|%.3f|%.3f|%s|< 1%%\n", 100 * cpu, 100 * bareCpu, ratio);
    std::printf("BENCH|glui frames drawn at rest over 5 s|%ld|%ld|-|0\n", frames, bareFrames);
    return 0;
}
