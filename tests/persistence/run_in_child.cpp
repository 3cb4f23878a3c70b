// A child process for the tests that need one: a file-size limit, a
// signal, a user of its own.
#include <sys/wait.h>
#include <unistd.h>

#include "persistence_fixture.h"

int runInChild(const std::function<int()>& body, std::string& output) {
    fflush(stdout);
    char pattern[] = "/tmp/quorlen-child-output-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 1);
        // An exception ends the child as it would end the program, instead
        // of running on in the test framework's handler.
        int status = 134;
        try {
            status = body();
        } catch (...) {}
        fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    output = PersistenceTest::readFile(pattern);
    close(fd);
    unlink(pattern);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
