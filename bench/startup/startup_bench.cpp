// Start-up to the complete first picture: the time from starting a program
// to the last buffer swap that changed what its window shows, for the
// program and for bare freeglut programs (bare.cpp), started in turn,
// each run in a folder of its own. The swaps and what the window showed
// after each are logged by swap_log.c, preloaded.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int RUNS = 11;
// Long enough for any of them to have drawn everything and come to rest.
constexpr int AT_REST_MS = 2500;

long long nowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Program {
    const char* figure;
    const char* target;  // of the program's ratio to this baseline; null for none
    std::vector<std::string> argv;
    std::vector<double> ms;
    std::vector<int> swaps;
};

// Milliseconds to the last swap that changed the picture, and how many
// swaps there were; false if none.
bool runOnce(Program& p, const std::string& folder) {
    const std::string log = folder + "/swaps";
    std::vector<std::string> env = {"LD_PRELOAD=" SWAP_LOG, "QUORLEN_SWAP_LOG=" + log};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0) env.push_back(*e);
    std::vector<char*> envp, argv;
    for (std::string& s : env) envp.push_back(&s[0]);
    envp.push_back(nullptr);
    for (std::string& s : p.argv) argv.push_back(&s[0]);
    argv.push_back(nullptr);
    if (chdir(folder.c_str()) != 0) return false;
    pid_t pid = 0;
    const long long start = nowNs();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    usleep(AT_REST_MS * 1000);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    FILE* f = std::fopen(log.c_str(), "r");
    if (!f) return false;
    long long t = 0, last = 0;
    unsigned long window = 0;
    unsigned long long hash = 0, shown = 0;
    int count = 0;
    while (std::fscanf(f, "%lld %lu %llu", &t, &window, &hash) == 3) {
        // A picture that could not be read counts as changed.
        if (hash != shown || hash == 0) last = t;
        shown = hash;
        count++;
    }
    std::fclose(f);
    std::remove(log.c_str());
    if (!count) return false;
    p.ms.push_back((last - start) / 1e6);
    p.swaps.push_back(count);
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    char folder[] = "/tmp/quorlen-bench-startup-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::vector<Program> programs = {
        {"quorlen", nullptr, {QUORLEN}, {}, {}},
        {"bare freeglut with two subwindows", "<= 1.1", {BARE, "panels"}, {}, {}},
        {"bare freeglut", "<= 1.2", {BARE}, {}, {}},
        // Where the time goes: freeglut's menus, shown beside the rows.
        {"bare freeglut with two subwindows and the menus", nullptr, {BARE, "panels", "menus"}, {}, {}},
    };
    for (int run = 0; run < RUNS; run++)
        for (Program& p : programs)
            if (!runOnce(p, folder)) {
                std::fprintf(stderr, "%s drew nothing\n", p.figure);
                return 1;
            }
    for (const Program& p : programs) {
        std::printf("%s: min %.1f ms, median %.1f ms, swaps", p.figure, *std::min_element(p.ms.begin(), p.ms.end()),
                    median(p.ms));
        for (int s : p.swaps) std::printf(" %d", s);
        std::printf("\n");
    }
    const double program = median(programs[0].ms);
    const double programMin = *std::min_element(programs[0].ms.begin(), programs[0].ms.end());
    for (size_t i = 1; i < programs.size(); i++) {
        if (!programs[i].target) continue;
        const double base = median(programs[i].ms);
        const double baseMin = *std::min_element(programs[i].ms.begin(), programs[i].ms.end());
        std::printf(
            "BENCH|start-up to the complete first picture against %s (median (min) ms)|%.1f (%.1f)|%.1f "
            "(%.1f)|%.2f (%.2f)|%s\n",
            programs[i].figure, program, programMin, base, baseMin, program / base, programMin / baseMin,
            programs[i].target);
    }
    rmdir(folder);
    return 0;
}
