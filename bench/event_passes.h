// The window's thread, timed one pass of its event loop (or one step, such
// as a key) at a time: the longest by the clock and by the thread's
// processor time, over every pass and over the passes that delivered an
// event. A pass that delivered none found the window with nothing to do; on
// a shared machine it is as long as other programs kept the processor, so
// the passes that worked are the window's own figure and the others show the
// machine's floor beside it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>

#include <time.h>

inline double clock_seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class EventPasses : public QObject {
public:
    struct Longest {
        double wall = 0;
        double cpu = 0;
        // Of the passes that delivered an event.
        double working_wall = 0;
        double working_cpu = 0;
        // When the longest by processor time came, from the start.
        double cpu_at = 0;
    };

    EventPasses() : start_(clock_seconds(CLOCK_MONOTONIC)) { QCoreApplication::instance()->installEventFilter(this); }
    ~EventPasses() override { QCoreApplication::instance()->removeEventFilter(this); }

    template <class Step>
    void time(Step step)
    {
        events_ = 0;
        const double wall_start = clock_seconds(CLOCK_MONOTONIC);
        const double cpu_start = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
        step();
        const double cpu = clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
        const double wall = clock_seconds(CLOCK_MONOTONIC) - wall_start;
        if (cpu > longest_.cpu) {
            longest_.cpu = cpu;
            longest_.cpu_at = wall_start - start_;
        }
        longest_.wall = std::max(longest_.wall, wall);
        if (events_ > 0) {
            longest_.working_cpu = std::max(longest_.working_cpu, cpu);
            longest_.working_wall = std::max(longest_.working_wall, wall);
        }
    }

    // Passes of the event loop for some seconds, or until `done` holds.
    template <class Done>
    void run(double seconds, Done done)
    {
        const double end = clock_seconds(CLOCK_MONOTONIC) + seconds;
        while (clock_seconds(CLOCK_MONOTONIC) < end && !done())
            time([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    }
    void run(double seconds)
    {
        run(seconds, [] { return false; });
    }

    const Longest& longest() const { return longest_; }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++events_;
        return false;
    }

private:
    double start_;
    unsigned events_ = 0;
    Longest longest_;
};
