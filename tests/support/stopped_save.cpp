/*
 * Runs a save in a forked child whose save-step hook counts steps down and, at the n-th, writes
 * the step's name into a pipe and exits at once. The parent returns what the pipe held only when
 * the child exited with status 0.
 */
#include "stopped_save.h"

#include "atomic_file.h"

#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int steps_left = 0;
int report_fd = -1;

void stop_at_last_step(const char* step)
{
    // An n of 0 or 1 stops at the very first step.
    if (--steps_left > 0)
        return;
    const std::size_t length = std::strlen(step);
    if (::write(report_fd, step, length) != static_cast<ssize_t>(length))
        ::_exit(2);
    ::_exit(0);
}

}  // namespace

std::string save_stopped_at(int n, const std::function<void()>& save)
{
    int report[2];
    if (::pipe(report) != 0)
        return "failed";
    const pid_t child = ::fork();
    if (child < 0)
        return "failed";
    if (child == 0) {
        ::close(report[0]);
        steps_left = n;
        report_fd = report[1];
        set_save_step_hook(stop_at_last_step);
        save();
        ::_exit(0);
    }
    ::close(report[1]);
    std::string step;
    char buffer[64];
    ssize_t got;
    // End of file comes only once the child's write end closes, which is why the parent closed its
    // own copy first.
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0)
        step.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "failed";
    return step;
}
