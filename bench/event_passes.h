// The window's thread, timed one pass of its event loop (or one step, such
// as a key) at a time: the longest by the clock and by the thread's
// processor time. The loop sleeps while there is nothing to do, as the
// window's own loop does, and a pass is the stretch from the first event it
// delivers after waking to its next sleep: the time the thread is busy. (A
// loop that never slept would look to the system's scheduler like a program
// that computes without end, and other threads would be run ahead of it.)
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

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
        // When the longest by processor time came, from the start.
        double cpu_at = 0;
    };

    EventPasses() : start_(clock_seconds(CLOCK_MONOTONIC)) { QCoreApplication::instance()->installEventFilter(this); }
    ~EventPasses() override { QCoreApplication::instance()->removeEventFilter(this); }

    template <class Step>
    void time(Step step)
    {
        in_step_ = true;
        const double wall_start = clock_seconds(CLOCK_MONOTONIC);
        const double cpu_start = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
        step();
        Note(wall_start, cpu_start);
        in_step_ = false;
    }

    // Passes of the event loop for some seconds, or until `done` holds
    // (asked whenever the loop is about to sleep).
    template <class Done>
    void run(double seconds, Done done)
    {
        if (done())
            return;
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        const QMetaObject::Connection sleeping =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                EndPass();
                if (done())
                    loop.quit();
            });
        end.start(static_cast<int>(seconds * 1000));
        loop.exec();
        QObject::disconnect(sleeping);
        EndPass();
    }
    void run(double seconds)
    {
        run(seconds, [] { return false; });
    }

    const Longest& longest() const { return longest_; }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (!in_step_ && !in_pass_) {
            in_pass_ = true;
            pass_wall_ = clock_seconds(CLOCK_MONOTONIC);
            pass_cpu_ = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
        }
        return false;
    }

private:
    void EndPass()
    {
        if (in_pass_)
            Note(pass_wall_, pass_cpu_);
        in_pass_ = false;
    }

    void Note(double wall_start, double cpu_start)
    {
        const double cpu = clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
        const double wall = clock_seconds(CLOCK_MONOTONIC) - wall_start;
        if (cpu > longest_.cpu) {
            longest_.cpu = cpu;
            longest_.cpu_at = wall_start - start_;
        }
        longest_.wall = std::max(longest_.wall, wall);
    }

    double start_;
    bool in_step_ = false;
    bool in_pass_ = false;
    double pass_wall_ = 0;
    double pass_cpu_ = 0;
    Longest longest_;
};
